/*
 * Serves both the requests to load catalogue data and the announcements that follow, with one set
 * of optional payload fields. The constructor takes only the categories and the offset; the sender
 * fills in the item, ids or item list through setters before dispatching. A field the sender
 * leaves alone stays null or empty, so a listener should read only what belongs to the event's
 * type.
 */
#pragma once

#include "dravik/model/vo/CategoryVO.h"
#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

// Catalogue loading requests and the inventory model's announcements.
class InventoryEvent : public platform::mvc::ClonedEvent<InventoryEvent> {
public:
    static inline const QString LOAD_CATEGORY = QStringLiteral("LOAD_CATEGORY");
    static inline const QString LOAD_COLLECTION = QStringLiteral("LOAD_COLLECTION");
    static inline const QString LOAD_FRESH_ITEMS_LIST = QStringLiteral("LOAD_FRESH_ITEMS_LIST");
    static inline const QString ITEMS_UPDATED = QStringLiteral("ITEMS_UPDATED");
    static inline const QString ITEMS_ADDED_NEXT = QStringLiteral("ITEMS_ADDED_NEXT");
    static inline const QString ITEMS_ADDED_PREV = QStringLiteral("ITEMS_ADDED_PREV");
    static inline const QString ITEMS_CLEARED = QStringLiteral("ITEMS_CLEARED");
    static inline const QString CATEGORIES_UPDATED = QStringLiteral("CATEGORIES_UPDATED");
    static inline const QString BRANDS_UPDATED = QStringLiteral("BRANDS_UPDATED");
    static inline const QString CATEGORY_PUSHED = QStringLiteral("CATEGORY_PUSHED");
    static inline const QString LOAD_MORE_ITEMS = QStringLiteral("LOAD_MORE_ITEMS");
    static inline const QString MORE_ITEMS_START_LOADING = QStringLiteral("MORE_ITEMS_START_LOADING");
    // A page of the list could not be loaded; the offset is the page's.
    static inline const QString ITEMS_LOAD_FAILED = QStringLiteral("ITEMS_LOAD_FAILED");
    static inline const QString SPECIFIC_ITEM_INFO_LOAD = QStringLiteral("SPECIFIC_ITEM_INFO_LOAD");
    static inline const QString SPECIFIC_ITEM_INFO_LOAD_COMPLETE = QStringLiteral("SPECIFIC_ITEM_INFO_LOAD_COMPLETE");

    explicit InventoryEvent(const QString& type, CategoryVOListPtr data = {}, double offset = 0,
        bool bubbles = false, bool cancelable = false)
        : ClonedEvent(type, bubbles, cancelable)
        , _data(std::move(data))
        , _offset(offset)
    {
    }

    const CategoryVOListPtr& data() const { return _data; }
    // Zero is also the default, so a zero offset alone does not tell the first page from an offset
    // that was never given.
    double offset() const { return _offset; }

    const ItemVOPtr& item() const { return _item; }
    // Taken by value and moved, so a caller that hands over a temporary pointer costs no extra
    // reference count.
    void setItem(ItemVOPtr item) { _item = std::move(item); }
    const QString& itemId() const { return _itemId; }
    void setItemId(const QString& itemId) { _itemId = itemId; }
    const QString& collectionId() const { return _collectionId; }
    void setCollectionId(const QString& collectionId) { _collectionId = collectionId; }
    const ItemVOListPtr& items() const { return _items; }
    // Only the pointer is stored: the list stays shared with the sender, and later changes to it
    // show up in this event.
    void setItems(ItemVOListPtr items) { _items = std::move(items); }

private:
    CategoryVOListPtr _data;
    double _offset;
    ItemVOPtr _item;
    QString _itemId;
    QString _collectionId;
    ItemVOListPtr _items;
};

} // namespace dravik
