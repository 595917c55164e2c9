#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

// A loaded page of items; maxCount is the total of the request, -1 when the reply gave none.
class ItemsLoadedEvent : public platform::mvc::ClonedEvent<ItemsLoadedEvent> {
public:
    static inline const QString NEXT_ITEMS_LOADED = QStringLiteral("NEXT_ITEMS_LOADED");
    static inline const QString PREV_ITEMS_LOADED = QStringLiteral("PREV_ITEMS_LOADED");
    static inline const QString ITEMS_LOADED = QStringLiteral("ItemsLoadedEvent.items_loaded");

    explicit ItemsLoadedEvent(const QString& type, ItemVOListPtr itemsList = {}, qint32 maxCount = -1)
        : ClonedEvent(type)
        , _itemsList(std::move(itemsList))
        , _maxCount(maxCount)
    {
    }

    const ItemVOListPtr& itemsList() const { return _itemsList; }
    qint32 maxCount() const { return _maxCount; }

private:
    ItemVOListPtr _itemsList;
    qint32 _maxCount;
};

} // namespace dravik
