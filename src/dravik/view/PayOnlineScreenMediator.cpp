#include "dravik/view/PayOnlineScreenMediator.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ItemOrderEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/OrderModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/service/api/IProcessCreditCardService.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/OrderWait.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"
#include "dravik/view/consts/SupportedCreditCards.h"

#include "platform/animation/Animator.h"
#include "platform/display/Event.h"

#include <QJsonObject>

namespace dravik {

namespace {

QJsonValue textOrNull(const QString& text)
{
    return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

} // namespace

PayOnlineScreenMediator::PayOnlineScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<PayOnlineScreen> view)
    : OrderMediatorBase(injector)
    , _view(std::move(view))
    , _order(injector.getInstance<OrderModel>())
    , _history(injector.getInstance<ScreenHistoryModel>())
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
    , _inventory(injector.getInstance<IInventoryService>())
    , _payments(injector.getInstance<IProcessCreditCardService>())
{
}

void PayOnlineScreenMediator::initialize()
{
    // The item of the entry that opened the screen: a late tap may come after the next was asked for.
    _item = _history->current()->itemVO;
    _view->setItem(_item);
    if (!_order->hasDeliveryDetails()) {
        // Reached again from the history: the details are gone, so the buyer gives them again.
        const auto send = guarded([this](const platform::mvc::EventPtr&) { leadBackToForm(); });
        platform::animation::Animator::shared().delayedCall(_view, 0, [send] { send(nullptr); });
        return;
    }
    if (_order->coupon())
        _view->itemDetailsView()->applyCoupon(_order->coupon());
    listenOnce(_view->buyNowButton(), _buying, [this] { return buyNow(); });
}

void PayOnlineScreenMediator::destroy()
{
    _order->reset();
}

void PayOnlineScreenMediator::leadBackToForm()
{
    // In the place of this entry, so that back from the form leaves instead of coming here again.
    auto form = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::PAY_ONLINE_USER_INFO_SCREEN);
    form->itemVO = _item;
    _history->replaceCurrent(form);
}

bool PayOnlineScreenMediator::buyNow()
{
    // The details may have gone since the screen opened: an order is never sent without them.
    if (!_order->hasDeliveryDetails()) {
        leadBackToForm();
        return true;
    }
    if (!_view->validateFields())
        return false;
    dropFocus();
    _navigation->userInteractionEnabled = false;
    dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_PROCESSING_PAYMENT));
    const CouponVOPtr& coupon = _order->coupon();
    QJsonObject record;
    record[QStringLiteral("item_id")] = textOrNull(_order->item_id());
    record[QStringLiteral("user_id")] = textOrNull(_order->user_id());
    record[QStringLiteral("email")] = textOrNull(_order->email());
    record[QStringLiteral("name")] = textOrNull(_order->name());
    record[QStringLiteral("fb_id")] = textOrNull(_order->fb_id());
    record[QStringLiteral("city")] = textOrNull(_order->city());
    record[QStringLiteral("address")] = textOrNull(_order->address());
    record[QStringLiteral("phone")] = textOrNull(_order->phone());
    record[QStringLiteral("pan_id")] = textOrNull(_order->pan_id());
    record[QStringLiteral("coupon")] = coupon ? textOrNull(coupon->couponId()) : QJsonValue(QJsonValue::Null);
    record[QStringLiteral("gift_message")] = textOrNull(_order->gift_message());
    record[QStringLiteral("ring_size")] = textOrNull(_order->ring_size());
    record[QStringLiteral("payment_type")] = QStringLiteral("online");
    // The card as it stands now: nothing can change it while the order is placed, and the flow
    // goes on to the payment whatever screen is shown by then.
    CreditCardData card;
    card.insert(QStringLiteral("name"), _order->name());
    card.insert(QStringLiteral("email"), _order->email());
    card.insert(QStringLiteral("card_number"), _view->inputCCNumber()->text());
    card.insert(QStringLiteral("name_on_card"), _view->nameOnCC()->text());
    card.insert(QStringLiteral("card_type"), SupportedCreditCards::getCardType(_view->ccStrip()->ccType()));
    card.insert(QStringLiteral("expiry_month"), _view->inputExpiryMM()->text());
    card.insert(QStringLiteral("expiry_year"), QStringLiteral("20") + _view->inputExpiryYY()->text());
    card.insert(QStringLiteral("card_cvv"), _view->inputCVVNumber()->text());
    // This screen takes "Buy now" again once the flow has ended, if it is still there.
    const auto again = guarded([this](const platform::mvc::EventPtr&) { _buying.release(); });
    const Flow flow { eventDispatcher(), _navigation, _order, _payments, again };
    OrderWait::place(eventDispatcher(), _inventory, record,
        [flow, card](const ItemOrderEvent& answer) { orderAnswered(flow, card, answer.orderId(), answer.price()); });
    return true;
}

void PayOnlineScreenMediator::orderAnswered(
    const Flow& flow, CreditCardData card, const QString& orderId, const QString& price)
{
    if (orderId.isEmpty() || price.isEmpty()) {
        failed(flow, ORDER_FAILED_MESSAGE);
        return;
    }
    const auto payments = flow.payments.lock();
    if (!payments) {
        failed(flow, ORDER_FAILED_MESSAGE);
        return;
    }
    card.insert(QStringLiteral("amount"), price);
    card.insert(QStringLiteral("orderid"), orderId);
    try {
        payments->processCreditCard(card, [flow](const std::optional<QString>& error) {
            if (error) {
                failed(flow, *error);
                return;
            }
            ended(flow);
            flow.order->reset();
            if (const auto bus = flow.bus.lock()) {
                bus->dispatchEvent(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN));
                bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::ORDER_PLACED));
            }
        });
    } catch (const std::exception& e) {
        failed(flow, QString::fromUtf8(e.what()));
    }
}

void PayOnlineScreenMediator::ended(const Flow& flow)
{
    // The pop-up goes first: closing pop-ups also closes an alert.
    if (const auto bus = flow.bus.lock())
        bus->dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
    flow.navigation->userInteractionEnabled = true;
    flow.again(nullptr);
}

void PayOnlineScreenMediator::failed(const Flow& flow, const QString& message)
{
    ended(flow);
    if (const auto bus = flow.bus.lock())
        bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::CREDIT_CARD_ERROR, message));
}

} // namespace dravik
