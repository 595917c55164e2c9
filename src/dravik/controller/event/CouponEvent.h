#pragma once

#include "dravik/model/vo/CouponVO.h"
#include "platform/mvc/ClonedEvent.h"

#include <cstdint>

namespace dravik {

// The result of a coupon check: null when the coupon is invalid or the request failed; a failed
// request (the check never got an answer) is marked, so the screen can say so.
class CouponEvent : public platform::mvc::ClonedEvent<CouponEvent> {
public:
    static inline const QString VALIDATION_RESULT = QStringLiteral("VALIDATION_RESULT");

    CouponEvent(const QString& type, CouponVOPtr coupon, bool bubbles = false, bool cancelable = false)
        : ClonedEvent(type, bubbles, cancelable)
        , _coupon(std::move(coupon))
    {
    }

    const CouponVOPtr& coupon() const { return _coupon; }
    bool checkFailed() const { return _checkFailed; }
    void setCheckFailed(bool value) { _checkFailed = value; }

    // The request this answers (0: none named).
    std::uint64_t requestToken() const { return _requestToken; }
    void setRequestToken(std::uint64_t token) { _requestToken = token; }

private:
    std::uint64_t _requestToken = 0;
    CouponVOPtr _coupon;
    bool _checkFailed = false;
};

} // namespace dravik
