#pragma once

#include "platform/mvc/Event.h"

namespace dravik {

// Asks the screen history to go back one screen; stored as a pending action and sent again.
class ScreenHistoryEvent : public platform::mvc::Event {
public:
    static inline const QString NAVIGATE_BACK = QStringLiteral("NAVIGATE_BACK");

    explicit ScreenHistoryEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }

    // A new event built from the type and payload, as its sender builds one.
    platform::mvc::EventPtr clone() const override;
    QString toString() const override;
};

} // namespace dravik
