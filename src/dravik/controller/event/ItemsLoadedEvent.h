#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

// A loaded page of items; maxCount is the total of the request, -1 when the reply gave none.
// received is the number of records the server sent, disabled ones included (-1: as many as the
// list holds): a page whose records were all disabled is still no end of the list.
class ItemsLoadedEvent : public platform::mvc::ClonedEvent<ItemsLoadedEvent> {
public:
    static inline const QString NEXT_ITEMS_LOADED = QStringLiteral("NEXT_ITEMS_LOADED");
    static inline const QString PREV_ITEMS_LOADED = QStringLiteral("PREV_ITEMS_LOADED");
    static inline const QString ITEMS_LOADED = QStringLiteral("ItemsLoadedEvent.items_loaded");

    explicit ItemsLoadedEvent(
        const QString& type, ItemVOListPtr itemsList = {}, qint32 maxCount = -1, qint32 received = -1)
        : ClonedEvent(type)
        , _itemsList(std::move(itemsList))
        , _maxCount(maxCount)
        , _received(received)
    {
    }

    const ItemVOListPtr& itemsList() const { return _itemsList; }
    qint32 maxCount() const { return _maxCount; }
    qint32 received() const
    {
        return _received >= 0 ? _received : _itemsList ? qint32(_itemsList->size()) : 0;
    }

private:
    ItemVOListPtr _itemsList;
    qint32 _maxCount;
    qint32 _received;
};

} // namespace dravik
