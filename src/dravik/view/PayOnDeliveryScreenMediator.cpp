#include "dravik/view/PayOnDeliveryScreenMediator.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ItemOrderEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/view/components/controls/CustomPreloader.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

PayOnDeliveryScreenMediator::PayOnDeliveryScreenMediator(
    platform::mvc::Injector& injector, std::shared_ptr<PayOnDeliveryScreen> view)
    : DeliveryDetailsMediator(injector, std::move(view), QStringLiteral("Initialising Pay on delivery screen..."))
{
}

void PayOnDeliveryScreenMediator::submit()
{
    if (_orderRequest || !_form->validateFields())
        return;
    dropFocus();
    QJsonObject order = orderRecord();
    order[QStringLiteral("payment_type")] = QStringLiteral("cod");
    // The form waits, covered, for the shop's answer to this order.
    _cover = std::make_shared<CustomPreloader>();
    _form->addChild(_cover);
    addContextListener<ItemOrderEvent>(ItemOrderEvent::ORDER_ID_RESULT, [this](const std::shared_ptr<ItemOrderEvent>& e) {
        if (e->requestToken() != _orderRequest)
            return;
        _orderRequest = 0;
        removeContextListener(ItemOrderEvent::ORDER_ID_RESULT);
        if (e->orderId().isEmpty()) {
            // The form stays as the buyer filled it.
            _form->removeChild(_cover, true);
            _cover.reset();
            dispatch(std::make_shared<AlertEvent>(AlertEvent::ORDER_FAILED, ORDER_FAILED_MESSAGE));
            return;
        }
        dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN));
        dispatch(std::make_shared<AlertEvent>(AlertEvent::ORDER_PLACED));
    });
    _orderRequest = _inventory->itemOrder(order);
}

} // namespace dravik
