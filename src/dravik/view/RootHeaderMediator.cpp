#include "dravik/view/RootHeaderMediator.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/view/consts/ScreensNames.h"

#include <QDebug>

namespace dravik {

using namespace platform;

RootHeaderMediator::RootHeaderMediator(mvc::Injector& injector, std::shared_ptr<RootHeader> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
{
}

void RootHeaderMediator::initialize()
{
    addContextListener<ShowScreenEvent>(ShowScreenEvent::SHOW, [this](const std::shared_ptr<ShowScreenEvent>& e) {
        static const QStringList titledById {
            ScreensNames::FAQ_SCREEN, ScreensNames::NEWS_SCREEN, ScreensNames::LOGIN_SCREEN,
            ScreensNames::SHARE_SCREEN, ScreensNames::ITEM_ORDER_SCREEN, ScreensNames::PAY_ONLINE_SCREEN,
            ScreensNames::PAY_ON_DELIVERY_SCREEN, ScreensNames::PAY_ONLINE_USER_INFO_SCREEN,
            ScreensNames::WISH_LIST_SCREEN,
        };
        const QString& id = e->screenId();
        if (id == ScreensNames::HOME_SCREEN)
            _view->animateTitle();
        else if (id == ScreensNames::CATEGORY_SCREEN)
            _view->animateTitle(e->screenTitle());
        else if (titledById.contains(id))
            _view->animateTitle(id);
        else if (id != ScreensNames::SPECIFIC_ITEM_SCREEN && id != ScreensNames::WISH_LIST_SINGLE_ITEM_SCREEN)
            // "Invite", "Logout" and any id that names no screen leave the title as it is.
            qDebug() << "Error: Wrong screen request!";
    });
    auto categoryTitle = [this](const std::shared_ptr<InventoryEvent>& e) {
        const auto& data = e->data();
        if (data && !data->isEmpty() && data->first() && !data->first()->title().isEmpty())
            _view->animateTitle(data->first()->title());
        _navigation->isCategory = true;
    };
    addContextListener<InventoryEvent>(InventoryEvent::LOAD_CATEGORY, categoryTitle);
    addContextListener<InventoryEvent>(InventoryEvent::CATEGORY_PUSHED, categoryTitle);
}

} // namespace dravik
