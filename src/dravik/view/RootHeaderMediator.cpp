#include "dravik/view/RootHeaderMediator.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/PushNotificationEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/consts/ScreensNames.h"

#include <QDebug>

namespace dravik {

using namespace platform;

namespace {

bool isSingleItem(const QString& id)
{
    return id == ScreensNames::SPECIFIC_ITEM_SCREEN || id == ScreensNames::WISH_LIST_SINGLE_ITEM_SCREEN;
}

} // namespace

RootHeaderMediator::RootHeaderMediator(mvc::Injector& injector, std::shared_ptr<RootHeader> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
    , _history(injector.getInstance<ScreenHistoryModel>())
{
}

QString RootHeaderMediator::titleOfCurrentScreen() const
{
    static const QStringList titledById {
        ScreensNames::FAQ_SCREEN, ScreensNames::NEWS_SCREEN, ScreensNames::LOGIN_SCREEN,
        ScreensNames::SHARE_SCREEN, ScreensNames::ITEM_ORDER_SCREEN, ScreensNames::PAY_ONLINE_SCREEN,
        ScreensNames::PAY_ON_DELIVERY_SCREEN, ScreensNames::PAY_ONLINE_USER_INFO_SCREEN,
        ScreensNames::WISH_LIST_SCREEN,
    };
    const auto& history = _history->history();
    if (history.isEmpty())
        return {};
    const QString& id = history.front()->screenId();
    if (id == ScreensNames::CATEGORY_SCREEN)
        return history.front()->screenTitle();
    if (titledById.contains(id))
        return id;
    if (!isSingleItem(id))
        return {};
    // A single item keeps the title of the list it was opened from; over any other screen it has none.
    for (const auto& entry : history) {
        if (isSingleItem(entry->screenId()))
            continue;
        if (entry->screenId() == ScreensNames::CATEGORY_SCREEN)
            return entry->screenTitle();
        if (entry->screenId() == ScreensNames::WISH_LIST_SCREEN)
            return entry->screenId();
        break;
    }
    return {};
}

void RootHeaderMediator::initialize()
{
    // After the root panel has shown the screen and recorded it: the title is that of the screen
    // on display, also when showing it led on to another one, or back through the history.
    listenTo(eventDispatcher(), ShowScreenEvent::SHOW, [this](const mvc::EventPtr& e) {
        auto request = std::dynamic_pointer_cast<ShowScreenEvent>(e);
        if (!request)
            return;
        if (RootPanel::isScreen(request->screenId()))
            _view->animateTitle(titleOfCurrentScreen());
        else
            // "Invite", "Logout" and any id that names no screen leave the title as it is.
            qDebug() << "Error: Wrong screen request!";
    }, -1);
    listenTo(eventDispatcher(), PushNotificationEvent::PUSH_NOTIFICATION_SHOW_ITEM,
        [this](const mvc::EventPtr&) { _view->animateTitle(titleOfCurrentScreen()); }, -1);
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
