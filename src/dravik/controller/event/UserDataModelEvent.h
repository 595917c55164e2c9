#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/Event.h"

namespace dravik {

// The user model's announcements and like updates.
class UserDataModelEvent : public platform::mvc::Event {
public:
    static inline const QString USER_AVATAR_AVAILABLE = QStringLiteral("USER_AVATAR_AVAILABLE");
    static inline const QString USER_LIKES_UPDATE = QStringLiteral("USER_LIKES_UPDATE");
    static inline const QString USER_LIKES_ITEM_UPDATE = QStringLiteral("USER_LIKES_ITEM_UPDATE");
    static inline const QString USER_HOMEPAGE_UPDATE = QStringLiteral("USER_HOMEPAGE_UPDATE");

    explicit UserDataModelEvent(const QString& type, bool bubbles = false, ItemVOPtr itemVO = {})
        : Event(type, bubbles)
    {
        if (itemVO)
            _itemVO = std::move(itemVO);
    }

    const ItemVOPtr& itemVO() const { return _itemVO; }
    void setItemVO(ItemVOPtr itemVO) { _itemVO = std::move(itemVO); }

    // A new event built from the type and payload, as its sender builds one.
    platform::mvc::EventPtr clone() const override;
    QString toString() const override;

private:
    ItemVOPtr _itemVO;
};

} // namespace dravik
