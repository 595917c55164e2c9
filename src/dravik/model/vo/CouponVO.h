#pragma once

#include <QJsonValue>
#include <QString>

#include <memory>

namespace dravik {

// A coupon the server accepted. Amounts that the reply did not give are not-a-number.
class CouponVO {
public:
    CouponVO(QString couponId, double priceOff, double percentOff, double finalPrice, double maxDiscount);

    // From the coupon reply's "coupon_id", "price_off", "percent_off", "finalPrice" and "max_discount".
    static std::shared_ptr<CouponVO> fromJson(const QJsonValue& reply);

    const QString& couponId() const { return _couponId; }
    double priceOff() const { return _priceOff; }
    double percentOff() const { return _percentOff; }
    double finalPrice() const { return _finalPrice; }
    double maxDiscount() const { return _maxDiscount; }

private:
    QString _couponId;
    double _priceOff;
    double _percentOff;
    double _finalPrice;
    double _maxDiscount;
};

using CouponVOPtr = std::shared_ptr<CouponVO>;

} // namespace dravik
