#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/Event.h"

namespace dravik {

// A buy request for one item; stored as a pending action and sent again.
class ItemRequestEvent : public platform::mvc::Event {
public:
    static inline const QString ITEM_CALL_TAPPED = QStringLiteral("ITEM_CALL_TAPPED");

    ItemRequestEvent(const QString& type, ItemVOPtr itemVO)
        : Event(type)
        , _itemVO(std::move(itemVO))
    {
    }

    const ItemVOPtr& itemVO() const { return _itemVO; }

    // A new event built from the type and payload, as its sender builds one.
    platform::mvc::EventPtr clone() const override;
    QString toString() const override;

private:
    ItemVOPtr _itemVO;
};

} // namespace dravik
