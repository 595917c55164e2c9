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
    const ItemVOPtr item = _history->current()->itemVO;
    _view->setItem(item);
    if (_order->item_id().isEmpty()) {
        // Reached again from the history: the details are gone, so the buyer gives them again.
        auto back = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::PAY_ONLINE_USER_INFO_SCREEN);
        back->itemVO = item;
        const auto send = guarded([this, back](const platform::mvc::EventPtr&) { dispatch(back); });
        platform::animation::Animator::shared().delayedCall(_view, 0, [send] { send(nullptr); });
        return;
    }
    if (_order->coupon())
        _view->itemDetailsView()->applyCoupon(_order->coupon());
    listenTo(_view->buyNowButton(), platform::display::Event::TRIGGERED, [this] { buyNow(); });
}

void PayOnlineScreenMediator::destroy()
{
    _order->reset();
}

void PayOnlineScreenMediator::buyNow()
{
    if (_orderRequest || !_view->validateFields())
        return;
    dropFocus();
    _navigation->userInteractionEnabled = false;
    dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_PROCESSING_PAYMENT));
    addContextListener<ItemOrderEvent>(ItemOrderEvent::ORDER_ID_RESULT, [this](const std::shared_ptr<ItemOrderEvent>& e) {
        // Only the answer to this screen's own order: a cash order's or an older one's is not paid.
        if (e->requestToken() != _orderRequest)
            return;
        _orderRequest = 0;
        removeContextListener(ItemOrderEvent::ORDER_ID_RESULT);
        orderAnswered(e->orderId(), e->price());
    });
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
    _orderRequest = _inventory->itemOrder(record);
}

void PayOnlineScreenMediator::orderAnswered(const QString& orderId, const QString& price)
{
    if (orderId.isEmpty() || price.isEmpty()) {
        failed(ORDER_FAILED_MESSAGE);
        return;
    }
    CreditCardData card;
    card.insert(QStringLiteral("amount"), price);
    card.insert(QStringLiteral("orderid"), orderId);
    card.insert(QStringLiteral("name"), _order->name());
    card.insert(QStringLiteral("email"), _order->email());
    card.insert(QStringLiteral("card_number"), _view->inputCCNumber()->text());
    card.insert(QStringLiteral("name_on_card"), _view->nameOnCC()->text());
    card.insert(QStringLiteral("card_type"), SupportedCreditCards::getCardType(_view->ccStrip()->ccType()));
    card.insert(QStringLiteral("expiry_month"), _view->inputExpiryMM()->text());
    card.insert(QStringLiteral("expiry_year"), QStringLiteral("20") + _view->inputExpiryYY()->text());
    card.insert(QStringLiteral("card_cvv"), _view->inputCVVNumber()->text());
    // The pop-up and the back key are given back whether or not this screen is still there.
    const auto bus = eventDispatcher();
    const auto navigation = _navigation;
    const auto order = _order;
    try {
        _payments->processCreditCard(card, [bus, navigation, order](const std::optional<QString>& error) {
            bus->dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
            navigation->userInteractionEnabled = true;
            if (error) {
                bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::CREDIT_CARD_ERROR, *error));
                return;
            }
            order->reset();
            bus->dispatchEvent(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN));
            bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::ORDER_PLACED));
        });
    } catch (const std::exception& e) {
        failed(QString::fromUtf8(e.what()));
    }
}

void PayOnlineScreenMediator::failed(const QString& message)
{
    // The pop-up goes first: closing pop-ups also closes an alert.
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
    _navigation->userInteractionEnabled = true;
    dispatch(std::make_shared<AlertEvent>(AlertEvent::CREDIT_CARD_ERROR, message));
}

} // namespace dravik
