#pragma once

#include "dravik/model/vo/CategoryVO.h"

#include "platform/display/Event.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

// The side menu's own events; they travel on the display list only.
class SideMenuEvent : public platform::mvc::ClonedEvent<SideMenuEvent, platform::display::Event> {
public:
    static inline const QString CHANGE_CATEGORY = QStringLiteral("CHANGE_CATEGORY");
    static inline const QString CHANGE_SCREEN = QStringLiteral("CHANGE_SCREEN");
    static inline const QString LOGOUT = QStringLiteral("LOGOUT");
    static inline const QString PROFILE = QStringLiteral("PROFILE");
    static inline const QString CHANGE_VIEW = QStringLiteral("CHANGE_VIEW");
    static inline const QString LIST_ITEM_RENDERER_ADDED = QStringLiteral("LIST_ITEM_RENDERER_ADDED");
    static inline const QString LIST_ITEM_RENDERER_REMOVED = QStringLiteral("LIST_ITEM_RENDERER_REMOVED");

    explicit SideMenuEvent(const QString& type, bool bubbles = false, const QVariant& data = {})
        : ClonedEvent(type, bubbles, data)
    {
    }

    // CHANGE_CATEGORY: the chosen category.
    CategoryVOPtr category;
    // The renderer that took or gave up its row.
    platform::display::DisplayObject* renderer = nullptr;
};

} // namespace dravik
