/*
 * Turns the server's coupon reply into a record that does not change afterwards.
 */
#include "dravik/model/vo/CouponVO.h"

#include "dravik/util/JsonConvert.h"

#include <QJsonObject>

namespace dravik {

CouponVO::CouponVO(QString couponId, double priceOff, double percentOff, double finalPrice, double maxDiscount)
    : _couponId(std::move(couponId))
    , _priceOff(priceOff)
    , _percentOff(percentOff)
    , _finalPrice(finalPrice)
    , _maxDiscount(maxDiscount)
{
}

CouponVOPtr CouponVO::fromJson(const QJsonValue& reply)
{
    const QJsonObject object = reply.toObject();
    // The four amounts are all doubles passed by position, so a swapped pair would still compile.
    // Keep them in the constructor's order, and keep the key spellings, which mix underscores with
    // "finalPrice".
    return std::make_shared<CouponVO>(JsonConvert::toText(object.value(QLatin1StringView("coupon_id"))),
        JsonConvert::toDouble(object.value(QLatin1StringView("price_off"))),
        JsonConvert::toDouble(object.value(QLatin1StringView("percent_off"))),
        JsonConvert::toDouble(object.value(QLatin1StringView("finalPrice"))),
        JsonConvert::toDouble(object.value(QLatin1StringView("max_discount"))));
}

} // namespace dravik
