#pragma once

#include "platform/mvc/ClonedEvent.h"

#include <QVariant>

namespace dravik {

class AlertEvent : public platform::mvc::ClonedEvent<AlertEvent> {
public:
    static inline const QString SHOW_VERIFICATION = QStringLiteral("SHOW_VERIFICATION");
    static inline const QString EMAIL_NOT_SUPPORTED = QStringLiteral("EMAIL_NOT_SUPPORTED");
    static inline const QString SHOW_OFFLINE = QStringLiteral("SHOW_OFFLINE");
    static inline const QString SHOW_LOGOUT = QStringLiteral("SHOW_LOGOUT");
    static inline const QString SHOW_LOGIN_SUCCESS = QStringLiteral("SHOW_LOGIN_SUCCESS");
    static inline const QString SHOW_PUSH_NOTIFICATION = QStringLiteral("SHOW_PUSH_NOTIFICATION");
    static inline const QString ORDER_PLACED = QStringLiteral("ORDER_PLACED");
    static inline const QString CREDIT_CARD_ERROR = QStringLiteral("CREDIT_CARD_ERROR");
    // A cash order the shop refused; the text in the data. No card was involved, so the alert
    // has no card title.
    static inline const QString ORDER_FAILED = QStringLiteral("ORDER_FAILED");

    explicit AlertEvent(const QString& type, const QVariant& data = {})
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
