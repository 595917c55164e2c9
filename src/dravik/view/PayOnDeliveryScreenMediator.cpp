#include "dravik/view/PayOnDeliveryScreenMediator.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/OrderWait.h"
#include "dravik/view/components/controls/CustomPreloader.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

PayOnDeliveryScreenMediator::PayOnDeliveryScreenMediator(
    platform::mvc::Injector& injector, std::shared_ptr<PayOnDeliveryScreen> view)
    : DeliveryDetailsMediator(injector, std::move(view), QStringLiteral("Initialising Pay on delivery screen..."))
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
{
}

bool PayOnDeliveryScreenMediator::submit()
{
    if (!_form->validateFields())
        return false;
    dropFocus();
    QJsonObject order = orderRecord();
    order[QStringLiteral("payment_type")] = QStringLiteral("cod");
    // The form waits, covered, for the shop's answer to this order, and the shopper cannot leave
    // it unseen: the back key and the menu wait too.
    _cover = std::make_shared<CustomPreloader>();
    _form->addChild(_cover);
    _navigation->userInteractionEnabled = false;
    // The form stays as the buyer filled it, to be sent again.
    const auto giveFormBack = guarded([this](const platform::mvc::EventPtr&) {
        _form->removeChild(_cover, true);
        _cover.reset();
        _submitting.release();
    });
    const std::weak_ptr<platform::mvc::IEventDispatcher> weakBus = eventDispatcher();
    const std::weak_ptr<NavigationAndScreensModel> navigation = _navigation;
    // The answer is told whatever screen is shown by then.
    OrderWait::place(eventDispatcher(), _inventory, order, [weakBus, navigation, giveFormBack](const ItemOrderEvent& answer) {
        if (const auto n = navigation.lock())
            n->userInteractionEnabled = true;
        const auto bus = weakBus.lock();
        if (!bus)
            return;
        if (answer.orderId().isEmpty()) {
            giveFormBack(nullptr);
            bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::ORDER_FAILED, ORDER_FAILED_MESSAGE));
            return;
        }
        bus->dispatchEvent(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN));
        bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::ORDER_PLACED));
    });
    return true;
}

} // namespace dravik
