#pragma once

#include "dravik/model/vo/CouponVO.h"

#include <QString>

namespace dravik {

// The delivery details of an order, from the details form to the card payment.
class OrderModel {
public:
    void setOrderInfo(const QString& item_id, const QString& user_id, const QString& email, const QString& name,
        const QString& fb_id, const QString& city, const QString& address, const QString& phone,
        const QString& pan_id, CouponVOPtr coupon, const QString& gift_message, const QString& ring_size);
    // Every field back to null.
    void reset() { *this = OrderModel(); }
    // Whether the delivery form has filled it: the item and every detail the form requires.
    bool hasDeliveryDetails() const
    {
        return !_item_id.isEmpty() && !_name.isEmpty() && !_city.isEmpty() && !_address.isEmpty()
            && !_phone.isEmpty() && !_pan_id.isEmpty();
    }

    const QString& item_id() const { return _item_id; }
    const QString& user_id() const { return _user_id; }
    const QString& email() const { return _email; }
    const QString& name() const { return _name; }
    const QString& fb_id() const { return _fb_id; }
    const QString& city() const { return _city; }
    const QString& address() const { return _address; }
    const QString& phone() const { return _phone; }
    const QString& pan_id() const { return _pan_id; }
    const CouponVOPtr& coupon() const { return _coupon; }
    const QString& gift_message() const { return _gift_message; }
    const QString& ring_size() const { return _ring_size; }

private:
    QString _item_id;
    QString _user_id;
    QString _email;
    QString _name;
    QString _fb_id;
    QString _city;
    QString _address;
    QString _phone;
    QString _pan_id;
    CouponVOPtr _coupon;
    QString _gift_message;
    QString _ring_size;
};

} // namespace dravik
