/*
 * Gives each alert one fixed text, so that code naming an alert in analytics shares a constant
 * instead of repeating a literal.
 */
#pragma once

#include <QString>

namespace dravik {

// The analytics screen names of the alerts.
class AlertNames {
public:
    static inline const QString ORDER_PLACED = QStringLiteral("Order_alert");
    // The texts are data in their own right: renaming a constant is harmless, but changing its
    // text splits the alert's records under two names.
    static inline const QString PUSH_ALERT = QStringLiteral("Push_alert");
    static inline const QString REGISTRATION_FAILED = QStringLiteral("Registration_failed_alert");
    // The text has the plural "Confirmations", unlike the constant, so search for both spellings.
    static inline const QString CONFIRMATION_SENT = QStringLiteral("Confirmations_sent_alert");
    static inline const QString FB_NOT_SUPPORTED = QStringLiteral("FB_not_supported_alert");
    static inline const QString LOGOUT_COMPLETE = QStringLiteral("Logout_complete_alert");
    static inline const QString LOGIN_COMPLETE = QStringLiteral("Login_complete_alert");
    static inline const QString SHOW_VERIFICATION = QStringLiteral("Verification_alert");
    static inline const QString SHOW_OFFLINE = QStringLiteral("Offline_alert");
    static inline const QString EMAIL_NOT_SUPPORTED = QStringLiteral("Email_not_supported_alert");
};

} // namespace dravik
