#pragma once

#include "platform/mvc/ClonedEvent.h"

namespace dravik {

// A sign-in or sign-up request. Its text form is the base one: the password never appears in it.
class EmailSubmitEvent : public platform::mvc::ClonedEvent<EmailSubmitEvent> {
public:
    static inline const QString SUBMIT_EMAIL_TRIGGERED = QStringLiteral("SUBMIT_EMAIL_TRIGGERED");
    static inline const QString REGISTER_EMAIL_TRIGGERED = QStringLiteral("REGISTER_EMAIL_TRIGGERED");
    static inline const QString FACEBOOK_BUTTON_TRIGGERED = QStringLiteral("FACEBOOK_BUTTON_TRIGGERED");

    EmailSubmitEvent(const QString& type, const QString& email, const QString& password,
        const QString& name = QStringLiteral(""))
        : ClonedEvent(type)
        , _email(email)
        , _password(password)
        , _name(name)
    {
    }

    const QString& email() const { return _email; }
    const QString& password() const { return _password; }
    const QString& name() const { return _name; }

private:
    QString _email;
    QString _password;
    QString _name;
};

} // namespace dravik
