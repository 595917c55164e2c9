#pragma once

#include "dravik/view/components/SignInForm.h"

#include "platform/ui/LayoutGroup.h"

namespace dravik {

// The "Login" screen: sign in by Facebook or by e-mail.
class LoginScreen : public platform::ui::LayoutGroup {
public:
    LoginScreen();

    bool validateFields() { return _form.validateFields(); }
    // Covers the form while the sign-in runs.
    void showPreloader();
    void hidePreloader();
    bool isCovered() const { return bool(_cover); }

    const platform::ui::ButtonPtr& facebookButton() const { return _form.facebookButton(); }
    const platform::ui::ButtonPtr& loginButton() const { return _form.loginButton(); }
    const ValidationTextInputPtr& inputEmail() const { return _form.inputEmail(); }
    const ValidationTextInputPtr& inputName() const { return _form.inputName(); }
    const ValidationTextInputPtr& inputPassword() const { return _form.inputPassword(); }

private:
    SignInForm _form;
    platform::display::DisplayObjectPtr _cover;
};

} // namespace dravik
