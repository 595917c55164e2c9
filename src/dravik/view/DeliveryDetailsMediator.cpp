/*
 * Connects the delivery form to the user, the stock service and the order. Opening the form fixes
 * the item being ordered and fills in what is known; from then on item() supplies that item to
 * both the coupon check and the order record. A coupon check is asynchronous: applyCoupon() sends
 * the request and a context event brings the answer, matched by its token. The accepted coupon is
 * kept by the form's details view, where orderRecord() reads it.
 */
#include "dravik/view/DeliveryDetailsMediator.h"

#include "dravik/controller/event/CouponEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"

#include "platform/display/Event.h"
#include "platform/logging/Log.h"
#include "platform/runtime/UrlOpener.h"

#include <QUrl>

namespace dravik {

DeliveryDetailsMediator::DeliveryDetailsMediator(platform::mvc::Injector& injector,
    std::shared_ptr<DeliveryDetailsForm> view, QString initialisingText)
    : OrderMediatorBase(injector)
    , _form(std::move(view))
    , _user(injector.getInstance<UserDataModel>())
    , _history(injector.getInstance<ScreenHistoryModel>())
    , _inventory(injector.getInstance<IInventoryService>())
    , _config(injector.getInstance<ConfigModel>())
    , _initialisingText(std::move(initialisingText))
{
}

// The screen history must already have a current entry, because the item is taken from it. That
// has to happen before setItem(), which passes the stored item to the form.
void DeliveryDetailsMediator::initialize()
{
    platform::logging::Log::getLogger().debug(_initialisingText);
    // The item of the entry that opened the form: by the time of a late tap the history may name
    // the next screen.
    _item = _history->current()->itemVO;
    listenOnce(_form->submitButton(), _submitting, [this] { return submit(); });
    listenOnce(_form->applyCouponButton(), _applying, [this] { return applyCoupon(); });
    listenTo(_form, DeliveryDetailsForm::RING_SIZE_LINK_TAPPED, [this] {
        platform::runtime::UrlOpener::openUrl(QUrl(_config->ringSizeGuideURL()));
    });
    _form->setItem(item());
    // Without a known name the form's name field is left as it is.
    if (!_user->name().isEmpty())
        _form->setUserName(_user->name());
}

ItemVOPtr DeliveryDetailsMediator::item() const
{
    return _item;
}

// Returns true once a request is under way and false when there is no code to check; in that case
// no listener is added and no request is sent.
bool DeliveryDetailsMediator::applyCoupon()
{
    const QString code = _form->coupon()->text();
    if (code.isEmpty())
        return false;
    // Added before the request goes out and removed again by the matching answer, so it lasts for
    // one check.
    addContextListener<CouponEvent>(CouponEvent::VALIDATION_RESULT, [this](const std::shared_ptr<CouponEvent>& e) {
        // Answers to other forms change nothing.
        if (e->requestToken() != _couponRequest)
            return;
        // Clears the token so that a repeated answer with the old one no longer matches.
        _couponRequest = 0;
        removeContextListener(CouponEvent::VALIDATION_RESULT);
        // The guard taken by the button's tap is held until the answer arrives, which keeps a
        // second check from starting meanwhile.
        _applying.release();
        _form->itemDetailsView()->applyCoupon(e->coupon(), e->checkFailed());
    });
    const ItemVOPtr ordered = item();
    // The returned token is what the listener compares; without an item the check is sent with an
    // empty item id.
    _couponRequest = _inventory->validateCoupon(code, _user->floxID(), ordered ? ordered->id() : QString());
    return true;
}

// Collects the order from the form's current contents, the user data and the item fixed at
// opening. Absent values take two forms: a missing coupon or ring size is written as JSON null,
// while a missing item id or gift message is written as an empty string.
QJsonObject DeliveryDetailsMediator::orderRecord() const
{
    const ItemVOPtr ordered = item();
    const CouponVOPtr& coupon = _form->itemDetailsView()->coupon();
    const QString ringSize = _form->ringSize();
    QJsonObject order;
    order[QStringLiteral("item_id")] = ordered ? ordered->id() : QString();
    order[QStringLiteral("user_id")] = _user->floxID();
    order[QStringLiteral("email")] = _user->email().isNull() ? QString() : _user->email();
    order[QStringLiteral("name")] = _form->inputName()->text();
    order[QStringLiteral("fb_id")] = _user->facebookId().isNull() ? QString() : _user->facebookId();
    order[QStringLiteral("city")] = _form->cityInput()->text();
    order[QStringLiteral("address")] = _form->inputAddress()->text();
    order[QStringLiteral("phone")] = _form->inputPhone()->text();
    order[QStringLiteral("pan_id")] = _form->inputAreaCode()->text();
    order[QStringLiteral("coupon")] = coupon ? QJsonValue(coupon->couponId()) : QJsonValue(QJsonValue::Null);
    // A message withdrawn by unticking the box is not sent.
    order[QStringLiteral("gift_message")] = _form->isGift() ? _form->giftMessageTextInput()->text() : QString();
    order[QStringLiteral("ring_size")] = ringSize.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(ringSize);
    return order;
}

} // namespace dravik
