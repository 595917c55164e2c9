/*
 * Asks for pop-ups to be shown, closed or cancelled, and for the optional or forced update prompt.
 * The event's type says what to do, while the pop-up id says which one and stays empty when the
 * sender names none.
 */
#pragma once

#include "platform/mvc/ClonedEvent.h"

namespace dravik {

class PopupEvent : public platform::mvc::ClonedEvent<PopupEvent> {
public:
    static inline const QString SHOW_UPDATE = QStringLiteral("show_update");
    static inline const QString FORCE_UPDATE = QStringLiteral("force_update");
    static inline const QString CLOSE_POPUP = QStringLiteral("close_popup");
    static inline const QString CANCEL_POPUP = QStringLiteral("cancel_popup");
    static inline const QString CLOSE_ITEM_INFO_POPUP = QStringLiteral("close_item_info_popup");
    static inline const QString SHOW_POPUP = QStringLiteral("show_popup");

    explicit PopupEvent(const QString& type, const QString& popupType = QStringLiteral(""), bool bubbles = false,
        bool cancelable = false)
        : ClonedEvent(type, bubbles, cancelable)
        , popupType(popupType)
    {
    }

    // A pop-up id.
    QString popupType;
};

} // namespace dravik
