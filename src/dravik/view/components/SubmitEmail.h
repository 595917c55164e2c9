/*
 * A pop-up that puts a close button beside a SignInForm and hands out the form's controls through
 * its own accessors. Its draw() lays everything out, centres the form's column and lays out again
 * if that moved it.
 */
#pragma once

#include "dravik/view/components/PopUpBase.h"
#include "dravik/view/components/SignInForm.h"

namespace dravik {

// The e-mail sign-in pop-up that an action needing a signed-in user opens.
class SubmitEmail : public PopUpBase {
public:
    SubmitEmail();

    bool validateFields() { return _form.validateFields(); }
    void showPreloader();
    void hidePreloader();
    bool isCovered() const { return bool(_cover); }

    const platform::ui::ButtonPtr& closeButton() const { return _closeButton; }
    const platform::ui::ButtonPtr& facebookButton() const { return _form.facebookButton(); }
    const platform::ui::ButtonPtr& submitButton() const { return _form.loginButton(); }
    const ValidationTextInputPtr& inputEmail() const { return _form.inputEmail(); }
    const ValidationTextInputPtr& inputName() const { return _form.inputName(); }
    const ValidationTextInputPtr& inputPassword() const { return _form.inputPassword(); }

protected:
    void initialize() override;
    void draw() override;

private:
    // Must stay declared before _form: members are initialised in this order, and this one's
    // initialiser also sets the anchor layout the form builds into.
    platform::ui::ButtonPtr _closeButton;
    SignInForm _form;
    // Set only while the preloader is up; isCovered() reads it.
    platform::display::DisplayObjectPtr _cover;
};

} // namespace dravik
