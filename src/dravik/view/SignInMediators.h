#pragma once

#include "dravik/view/OrderMediatorBase.h"
#include "dravik/view/components/LoginScreen.h"
#include "dravik/view/components/SubmitEmail.h"

namespace dravik {

class UserActionModel;

// Sends the sign-in of a form and covers the form until the outcome. A sign-in that ends without
// signing in (refused, to be confirmed, or a Facebook sign-in cancelled or failed) takes the
// cover away again, so the form can be used once more.
class SignInMediator : public OrderMediatorBase {
public:
    SignInMediator(platform::mvc::Injector& injector, std::shared_ptr<platform::ui::LayoutGroup> view);

protected:
    // What each form does before it sends; the screen stores its way back.
    virtual void beforeSending() { }
    // The sign-in ended without signing in.
    virtual void signInEnded() { }
    void connect(const platform::ui::ButtonPtr& login, const platform::ui::ButtonPtr& facebook,
        std::function<bool()> validate, std::function<void()> cover, std::function<void()> uncover,
        std::function<QStringList()> texts);

    std::shared_ptr<UserActionModel> _userAction;

private:
    std::shared_ptr<platform::ui::LayoutGroup> _view;
    bool _waitingForFacebook = false;
    // One sign-in at a time: the form's two buttons wait for its outcome.
    OneShot _sending;
};

class LoginScreenMediator : public SignInMediator {
public:
    LoginScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<LoginScreen> view);
    void initialize() override;

protected:
    void beforeSending() override;
    void signInEnded() override;

private:
    std::shared_ptr<LoginScreen> _screen;
    platform::mvc::EventPtr _back;
};

class SubmitEmailMediator : public SignInMediator {
public:
    SubmitEmailMediator(platform::mvc::Injector& injector, std::shared_ptr<SubmitEmail> view);
    void initialize() override;

private:
    std::shared_ptr<SubmitEmail> _popup;
};

} // namespace dravik
