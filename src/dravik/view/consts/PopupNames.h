#pragma once

#include <QString>
#include <QStringList>

namespace dravik {

// The pop-up ids of "show_popup" requests and of the pop-ups' screen views.
class PopupNames {
public:
    static inline const QString POPUP_UPDATE = QStringLiteral("Update_popup");
    // Only the screen view name of the forced update pop-up; no "show_popup" opens it.
    static inline const QString POPUP_FORCE = QStringLiteral("Force_update_popup");
    static inline const QString POPUP_EMAIL_REGISTER = QStringLiteral("Email_register_popup");
    static inline const QString POPUP_SHARE = QStringLiteral("Share_popup");
    static inline const QString POPUP_FILTER = QStringLiteral("Filter_popup");
    static inline const QString POPUP_PUSH_ALERT = QStringLiteral("Push_alert_popup");
    static inline const QString POPUP_PROCESSING_PAYMENT = QStringLiteral("Processing_payment_popup");

    static inline const QStringList popupNames = {
        POPUP_UPDATE,
        POPUP_FORCE,
        POPUP_EMAIL_REGISTER,
        POPUP_SHARE,
        POPUP_FILTER,
        POPUP_PUSH_ALERT,
        POPUP_PROCESSING_PAYMENT,
    };
};

} // namespace dravik
