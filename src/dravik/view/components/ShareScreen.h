#pragma once

#include "dravik/view/components/PopUpBase.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace dravik {

// Two ways to share, with a close button in the corner: the share pop-up, and the same as the
// "Share" screen. Of the two Facebook buttons, alike to look at, one is shown at a time.
class ShareScreen : public PopUpBase {
public:
    static inline const QString EMAIL_LABEL = QStringLiteral("Share with Email");
    static inline const QString FACEBOOK_LABEL = QStringLiteral("Share with Facebook");

    ShareScreen();

    const platform::ui::ButtonPtr& closeButton() const { return _closeButton; }
    const platform::ui::ButtonPtr& emailButton() const { return _emailButton; }
    const platform::ui::ButtonPtr& facebookLoginButton() const { return _facebookLoginButton; }
    const platform::ui::ButtonPtr& facebookShareButton() const { return _facebookShareButton; }

protected:
    void initialize() override;

private:
    platform::ui::ButtonPtr _closeButton;
    platform::ui::ButtonPtr _emailButton;
    platform::ui::LabelPtr _or;
    platform::ui::ButtonPtr _facebookLoginButton;
    platform::ui::ButtonPtr _facebookShareButton;
};

// Asks the shopper to sign in by e-mail or Facebook. Nothing opens it at present.
class RequestCoupon : public platform::ui::LayoutGroup {
public:
    static inline const QString EMAIL_LABEL = QStringLiteral("Login with Email");
    static inline const QString FACEBOOK_LABEL = QStringLiteral("Login with Facebook");

    RequestCoupon();

    const platform::ui::ButtonPtr& closeButton() const { return _closeButton; }
    const platform::ui::ButtonPtr& emailButton() const { return _emailButton; }
    const platform::ui::ButtonPtr& facebookLoginButton() const { return _facebookLoginButton; }

protected:
    void initialize() override;

private:
    platform::ui::ButtonPtr _closeButton;
    platform::ui::ButtonPtr _emailButton;
    platform::ui::LabelPtr _or;
    platform::ui::ButtonPtr _facebookLoginButton;
};

} // namespace dravik
