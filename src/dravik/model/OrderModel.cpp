/*
 * Fills an order's delivery details in one call. Every field is overwritten, so nothing from an
 * earlier order survives, and a null coupon clears the one held before. Nothing is checked here:
 * hasDeliveryDetails judges completeness afterwards.
 */
#include "dravik/model/OrderModel.h"

namespace dravik {

void OrderModel::setOrderInfo(const QString& item_id, const QString& user_id, const QString& email,
    const QString& name, const QString& fb_id, const QString& city, const QString& address, const QString& phone,
    const QString& pan_id, CouponVOPtr coupon, const QString& gift_message, const QString& ring_size)
{
    _item_id = item_id;
    _user_id = user_id;
    _email = email;
    _name = name;
    _fb_id = fb_id;
    _city = city;
    _address = address;
    _phone = phone;
    _pan_id = pan_id;
    _coupon = std::move(coupon);
    _gift_message = gift_message;
    _ring_size = ring_size;
}

} // namespace dravik
