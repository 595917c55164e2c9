#pragma once

#include "platform/mvc/ClonedEvent.h"

#include <QString>

namespace dravik {

// What the backend wrapper reports, on its own dispatcher only; it never reaches the bus.
class FloxEvent : public platform::mvc::ClonedEvent<FloxEvent> {
public:
    static inline const QString INIT_COMPLETE = QStringLiteral("INIT_COMPLETE");
    static inline const QString INIT_FAILED = QStringLiteral("INIT_FAILED");
    static inline const QString CONFIG_LOADED = QStringLiteral("CONFIG_LOADED");
    static inline const QString FAQ_CONFIG_LOADED = QStringLiteral("FAQ_CONFIG_LOADED");
    static inline const QString FAQ_CONFIG_LOAD_FAILED = QStringLiteral("FAQ_CONFIG_LOAD_FAILED");
    static inline const QString LOGIN_SUCCEEDED = QStringLiteral("LOGIN_SUCCEEDED");
    static inline const QString CONFIRMATION_SENT = QStringLiteral("CONFIRMATION_SENT");
    static inline const QString REGISTRATION_FAILED = QStringLiteral("REGISTRATION_FAILED");
    static inline const QString FB_REGISTRATION_SUCCESS = QStringLiteral("FB_REGISTRATION_SUCCESS");
    static inline const QString EMAIL_NOT_VERIFIED = QStringLiteral("EMAIL_NOT_VERIFIED");
    // Declared for listeners; the wrapper never raises them.
    static inline const QString LOGIN_FAILED = QStringLiteral("LOGIN_FAILED");
    static inline const QString REGISTRATION_SUCCESS = QStringLiteral("REGISTRATION_SUCCESS");
    // The data of a REGISTRATION_FAILED whose address the backend called taken.
    static inline const QString EMAIL_TAKEN = QStringLiteral("email_taken");

    explicit FloxEvent(const QString& type, const QString& data = QStringLiteral(""))
        : ClonedEvent(type)
        , data(data)
    {
    }

    QString data;
};

} // namespace dravik
