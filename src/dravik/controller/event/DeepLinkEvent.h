/*
 * Carries a deep link's action id and the data for that action. The data is a QVariant, so a
 * single event class can serve actions with different payloads. Both are required and cannot be
 * changed after construction.
 */
#pragma once

#include "platform/mvc/ClonedEvent.h"

#include <QVariant>

namespace dravik {

class DeepLinkEvent : public platform::mvc::ClonedEvent<DeepLinkEvent> {
public:
    static inline const QString DEEP_LINK_INITIATED = QStringLiteral("deep_link_initiated");

    DeepLinkEvent(const QString& type, const QString& actionID, const QVariant& actionData, bool bubbles = false,
        bool cancelable = false)
        : ClonedEvent(type, bubbles, cancelable)
        , _actionID(actionID)
        , _actionData(actionData)
    {
    }

    const QString& actionID() const { return _actionID; }
    const QVariant& actionData() const { return _actionData; }

private:
    QString _actionID;
    QVariant _actionData;
};

} // namespace dravik
