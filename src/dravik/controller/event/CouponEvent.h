#pragma once

#include "dravik/model/vo/CouponVO.h"
#include "platform/mvc/Event.h"

namespace dravik {

// The result of a coupon check: null when the coupon is invalid or the request failed.
class CouponEvent : public platform::mvc::Event {
public:
    static inline const QString VALIDATION_RESULT = QStringLiteral("VALIDATION_RESULT");

    CouponEvent(const QString& type, CouponVOPtr coupon, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , _coupon(std::move(coupon))
    {
    }

    const CouponVOPtr& coupon() const { return _coupon; }

private:
    CouponVOPtr _coupon;
};

} // namespace dravik
