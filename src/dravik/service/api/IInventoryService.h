#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>

namespace dravik {

// Names one request of a service; the result event of that request carries it, so a caller can
// tell its own answer from the answers to others. Never 0 for a request that was made.
using RequestToken = std::uint64_t;

// The catalogue side of the shop's server. Every result comes back as an event on the bus.
class IInventoryService {
public:
    virtual ~IInventoryService() = default;

    virtual void loadCategories() = 0;
    virtual void loadBrands() = 0;
    // One page at a whole-number offset under the inventory model's current filter.
    virtual void refreshItemList(int offset = 0) = 0;
    // Throws std::invalid_argument "Wrong call" when data lacks "email" or "item_id".
    virtual void itemCall(const QJsonObject& data) = 0;
    // Ends in exactly one ORDER_ID_RESULT carrying the returned token.
    virtual RequestToken itemOrder(const QJsonObject& data) = 0;
    virtual void likeItem(const QString& itemId, const QJsonObject& data, bool like = true) = 0;
    virtual void loadSpecificItem(const QString& itemID) = 0;
    // Ends in exactly one VALIDATION_RESULT carrying the returned token.
    virtual RequestToken validateCoupon(const QString& coupon, const QString& userID, const QString& itemID) = 0;
};

} // namespace dravik
