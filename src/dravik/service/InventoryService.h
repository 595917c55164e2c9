#pragma once

#include "dravik/service/RestService.h"
#include "dravik/service/api/IInventoryService.h"

#include "platform/mvc/EventDispatcher.h"

#include <QVariantMap>

#include <cstdint>

namespace dravik {

class InventoryModel;
class UserDataModel;

// The catalogue side of the shop's server. Reads the filter and paging state from the inventory
// model and the user's ids from the user model, and announces every result on the bus; it never
// changes a model.
class InventoryService : public RestService, public IInventoryService {
public:
    // An item page that no longer fits the held list is dropped with this record.
    static inline const QString STALE_PAGE_DROPPED = QStringLiteral("items_page_dropped");

    explicit InventoryService(platform::mvc::Injector& injector);

    void loadCategories() override;
    void loadBrands() override;
    void refreshItemList(int offset = 0) override;
    void itemCall(const QJsonObject& data) override;
    RequestToken itemOrder(const QJsonObject& data) override;
    void likeItem(const QString& itemId, const QJsonObject& data, bool like = true) override;
    void loadSpecificItem(const QString& itemID) override;
    RequestToken validateCoupon(const QString& coupon, const QString& userID, const QString& itemID) override;

private:
    enum class PageKind { First, Next, Previous };

    QString itemQuery(int offset) const;
    void logFilteredItems() const;
    void pageLoaded(PageKind kind, std::uint64_t clearsWhenAsked, int offset, const QString& url);
    // Whether a page no longer fits the held list: its list was cleared after it was asked for, or
    // it is a page before the list that is not the one just before it (asked for twice).
    bool isStalePage(PageKind kind, std::uint64_t clearsWhenAsked, int offset) const;
    // The details of this service's error records, "url" first when given.
    QVariantMap errorDetails(const platform::net::HttpFailure& failure, const QString& url = {}) const;
    RestRequestVO::ErrorHandler logErrorAs(const QString& name, const QString& url = {});
    void announce(const platform::mvc::EventPtr& event);

    std::shared_ptr<UserDataModel> userDataModel;
    std::shared_ptr<InventoryModel> inventoryModel;
    platform::mvc::ListenerGroup _listeners;
    // How often the item list was cleared: tells a page asked for before the last clear.
    std::uint64_t _clears = 0;
    RequestToken _lastToken = 0;
};

} // namespace dravik
