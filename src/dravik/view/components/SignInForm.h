#pragma once

#include "dravik/view/components/ValidationTextInput.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"

namespace dravik {

// The controls of both sign-in forms, the screen and the pop-up: Facebook, or e-mail, name and
// password. It builds them into the form's group, anchored from the top down and the button
// across the bottom.
class SignInForm {
public:
    static inline const QString FACEBOOK_LABEL = QStringLiteral("Login with Facebook");
    static inline const QString OR_TEXT = QStringLiteral("or login by e-mail");
    static inline const QString LOGIN_LABEL = QStringLiteral("Login");

    // The controls start `top` pixels down the group, and `inset` in from its sides.
    SignInForm(platform::ui::LayoutGroup& group, double top, double insetPercent);

    bool validateFields();
    // Centres the column from the Facebook button to the password between `top` and the login
    // button (never higher than `top`), once the group has laid it out; true when it moved.
    bool centreColumn(double top);

    const platform::ui::ButtonPtr& facebookButton() const { return _facebookButton; }
    const platform::ui::ButtonPtr& loginButton() const { return _loginButton; }
    const ValidationTextInputPtr& inputEmail() const { return _email; }
    const ValidationTextInputPtr& inputName() const { return _name; }
    const ValidationTextInputPtr& inputPassword() const { return _password; }

private:
    platform::ui::ButtonPtr _facebookButton;
    platform::ui::LabelPtr _or;
    ValidationTextInputPtr _email;
    ValidationTextInputPtr _name;
    ValidationTextInputPtr _password;
    platform::ui::ButtonPtr _loginButton;
};

} // namespace dravik
