#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/Event.h"

namespace dravik {

// A like or unlike of one item; stored as a pending action and sent again.
class ItemLikeChangeEvent : public platform::mvc::Event {
public:
    static inline const QString ITEM_LIKE_CHANGE = QStringLiteral("ITEM_LIKE_CHANGE");

    ItemLikeChangeEvent(const QString& type, ItemVOPtr itemVO, bool liked)
        : Event(type)
        , _itemVO(std::move(itemVO))
        , _liked(liked)
    {
    }

    const ItemVOPtr& itemVO() const { return _itemVO; }
    bool liked() const { return _liked; }

    // A new event built from the type and payload, as its sender builds one.
    platform::mvc::EventPtr clone() const override;
    QString toString() const override;

private:
    ItemVOPtr _itemVO;
    bool _liked;
};

} // namespace dravik
