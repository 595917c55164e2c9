/*
 * Carries the data of a push notification to its listeners. The data defaults to an invalid
 * QVariant, and setData can replace it after construction.
 */
#pragma once

#include "platform/mvc/ClonedEvent.h"

#include <QVariant>

namespace dravik {

class PushNotificationEvent : public platform::mvc::ClonedEvent<PushNotificationEvent> {
public:
    static inline const QString PUSH_NOTIFICATION_SHOW_ITEM = QStringLiteral("PUSH_NOTIFICATION_SHOW_ITEM");

    explicit PushNotificationEvent(const QString& type, const QVariant& data = {})
        : ClonedEvent(type)
        , _data(data)
    {
    }

    const QVariant& data() const { return _data; }
    void setData(const QVariant& data) { _data = data; }

private:
    QVariant _data;
};

} // namespace dravik
