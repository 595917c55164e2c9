/*
 * Names the notifications that need no more than a type, so one class serves start-up, sign-in,
 * registration and menu signals alike. Listeners tell them apart by comparing the type text, so
 * each constant needs a distinct value. A notification that needs data gets a class of its own,
 * which may derive from this one.
 */
#pragma once

#include "platform/mvc/ClonedEvent.h"

#include <QString>

namespace dravik {

// The payload-less event of the context and of most notifications.
class ContextEvent : public platform::mvc::ClonedEvent<ContextEvent> {
public:
    static inline const QString MVC_INIT_COMPLETE = QStringLiteral("MVC_INIT_COMPLETE");
    static inline const QString UPDATE_CONFIG_MODEL_WITH_FLOX = QStringLiteral("UPDATE_CONFIG_MODEL_WITH_FLOX");
    static inline const QString UPDATE_FAQ = QStringLiteral("UPDATE_FAQ");
    static inline const QString CONFIG_UPDATED = QStringLiteral("CONFIG_UPDATED");
    static inline const QString FACEBOOK_INVITE_TRIGGERED = QStringLiteral("FACEBOOK_INVITE_TRIGGERED");
    static inline const QString LOGIN_TRIGGERED = QStringLiteral("LOGIN_TRIGGERED");
    static inline const QString LOGOUT_TRIGGERED = QStringLiteral("LOGOUT_TRIGGERED");
    static inline const QString REGISTRATION_COMPLETE = QStringLiteral("REGISTRATION_COMPLETE");
    static inline const QString FB_NOT_SUPPORTED = QStringLiteral("FB_NOT_SUPPORTED");
    // RegistrationFailedEvent always has this type and adds whether the address was already taken.
    static inline const QString REGISTRATION_FAILED = QStringLiteral("REGISTRATION_FAILED");
    static inline const QString CONFIRMATION_SENT = QStringLiteral("CONFIRMATION_SENT");
    static inline const QString EMAIL_NOT_VERIFIED = QStringLiteral("EMAIL_NOT_VERIFIED");
    static inline const QString LOGIN_SUCCEEDED = QStringLiteral("LOGIN_SUCCEEDED");
    // A Facebook sign-in the user cancelled, or that failed before it reached the backend.
    static inline const QString FACEBOOK_LOGIN_ABANDONED = QStringLiteral("FACEBOOK_LOGIN_ABANDONED");
    static inline const QString APP_EXIT = QStringLiteral("APP_EXIT");
    static inline const QString LOAD_INVENTORY = QStringLiteral("LOAD_INVENTORY");
    static inline const QString HIDE_SIDEMENU = QStringLiteral("HIDE_SIDEMENU");
    // UserDataLoadedCommand sends this once the home page is in the user model, even when that
    // page is null.
    static inline const QString SHOW_INITIAL_SCREEN = QStringLiteral("SHOW_INITIAL_SCREEN");
    static inline const QString STARTUP_LOGIN_SUCCEEDED = QStringLiteral("STARTUP_LOGIN_SUCCEEDED");

    // Explicit, so that a bare string never turns into an event by accident.
    explicit ContextEvent(const QString& type, bool bubbles = false, bool cancelable = false);
};

} // namespace dravik
