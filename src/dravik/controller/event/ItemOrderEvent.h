#pragma once

#include "platform/mvc/ClonedEvent.h"

#include <cstdint>

namespace dravik {

// The result of an order: both texts null when the order failed.
class ItemOrderEvent : public platform::mvc::ClonedEvent<ItemOrderEvent> {
public:
    static inline const QString ORDER_ID_RESULT = QStringLiteral("ORDER_ID_RESULT");

    ItemOrderEvent(const QString& type, const QString& orderId, const QString& price, bool bubbles = false,
        bool cancelable = false)
        : ClonedEvent(type, bubbles, cancelable)
        , _orderId(orderId)
        , _price(price)
    {
    }

    const QString& orderId() const { return _orderId; }
    void setOrderId(const QString& orderId) { _orderId = orderId; }
    const QString& price() const { return _price; }
    void setPrice(const QString& price) { _price = price; }

    // The request this answers (0: none named).
    std::uint64_t requestToken() const { return _requestToken; }
    void setRequestToken(std::uint64_t token) { _requestToken = token; }

private:
    std::uint64_t _requestToken = 0;
    QString _orderId;
    QString _price;
};

} // namespace dravik
