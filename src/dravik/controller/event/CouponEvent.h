#pragma once

#include "dravik/model/vo/CouponVO.h"
#include "platform/mvc/Event.h"

namespace dravik {

// The result of a coupon check: null when the coupon is invalid or the request failed; a failed
// request (the check never got an answer) is marked, so the screen can say so.
class CouponEvent : public platform::mvc::Event {
public:
    static inline const QString VALIDATION_RESULT = QStringLiteral("VALIDATION_RESULT");

    CouponEvent(const QString& type, CouponVOPtr coupon, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , _coupon(std::move(coupon))
    {
    }

    const CouponVOPtr& coupon() const { return _coupon; }
    bool checkFailed() const { return _checkFailed; }
    void setCheckFailed(bool value) { _checkFailed = value; }

private:
    CouponVOPtr _coupon;
    bool _checkFailed = false;
};

} // namespace dravik
