#pragma once

#include "platform/mvc/Event.h"

namespace dravik {

// The result of an order: both texts null when the order failed.
class ItemOrderEvent : public platform::mvc::Event {
public:
    static inline const QString ORDER_ID_RESULT = QStringLiteral("ORDER_ID_RESULT");

    ItemOrderEvent(const QString& type, const QString& orderId, const QString& price, bool bubbles = false,
        bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , _orderId(orderId)
        , _price(price)
    {
    }

    const QString& orderId() const { return _orderId; }
    void setOrderId(const QString& orderId) { _orderId = orderId; }
    const QString& price() const { return _price; }
    void setPrice(const QString& price) { _price = price; }

private:
    QString _orderId;
    QString _price;
};

} // namespace dravik
