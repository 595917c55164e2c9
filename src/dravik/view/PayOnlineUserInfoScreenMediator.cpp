/*
 * Checks the form, copies its order record into the shared OrderModel and asks for the card screen
 * with the same item. The model has to be filled before that request goes out, because
 * PayOnlineScreenMediator looks for the delivery details on opening and leads back to this form
 * when there are none.
 */
#include "dravik/view/PayOnlineUserInfoScreenMediator.h"

#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/OrderModel.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

PayOnlineUserInfoScreenMediator::PayOnlineUserInfoScreenMediator(
    platform::mvc::Injector& injector, std::shared_ptr<PayOnlineUserInfoScreen> view)
    : DeliveryDetailsMediator(injector, std::move(view), QStringLiteral("Initialising Pay online user info screen..."))
    , _order(injector.getInstance<OrderModel>())
{
}

bool PayOnlineUserInfoScreenMediator::submit()
{
    if (!_form->validateFields())
        return false;
    const QJsonObject o = orderRecord();
    const auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
    // A null ring size is passed as a null QString, which textOrNull() in
    // PayOnlineScreenMediator.cpp tells apart from an empty text.
    const QString ringSize = o.value(QLatin1String("ring_size")).isNull() ? QString() : text("ring_size");
    _order->setOrderInfo(text("item_id"), text("user_id"), text("email"), text("name"), text("fb_id"), text("city"),
        text("address"), text("phone"), text("pan_id"), _form->itemDetailsView()->coupon(), text("gift_message"), ringSize);
    auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::PAY_ONLINE_SCREEN);
    request->itemVO = item();
    dispatch(request);
    return true;
}

} // namespace dravik
