/*
 * Connects the share view and the coupon pop-up to the events that carry out their choices. The
 * share buttons use one latch, _sharing: a tap dispatches a share, and the outcome events
 * registered in initialize release the latch. Sign-in and sign-out events meanwhile decide which
 * of the two Facebook buttons is on display. The coupon pop-up keeps no state and forwards its
 * taps directly.
 */
#include "dravik/view/ShareMediators.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"

#include "platform/display/Event.h"
#include "platform/ui/PopUpManager.h"

namespace dravik {

using platform::display::Event;

ShareScreenMediator::ShareScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<ShareScreen> view)
    : OrderMediatorBase(injector)
    , _view(std::move(view))
    , _user(injector.getInstance<UserDataModel>())
    , _userAction(injector.getInstance<UserActionModel>())
{
}

void ShareScreenMediator::initialize()
{
    // A known Facebook id counts as signed in even when isSignedIn() is false. The models are
    // asked at each call, so the answer is current when a login event arrives.
    const auto signedIn = [this] { return _user->isSignedIn() || !_user->facebookId().isEmpty(); };
    addContextListener(ContextEvent::LOGIN_SUCCEEDED, [this, signedIn](const platform::mvc::EventPtr&) {
        showFacebookButton(signedIn());
    });
    // Passes false outright instead of asking the model, so the result does not depend on whether
    // the user data has been cleared yet.
    addContextListener(ContextEvent::LOGOUT_TRIGGERED, [this](const platform::mvc::EventPtr&) { showFacebookButton(false); });
    // One share at a time: the buttons wait for its outcome, which may arrive inside the send.
    for (const QString& type : { PopupEvent::CLOSE_POPUP, AlertEvent::EMAIL_NOT_SUPPORTED, ContextEvent::FB_NOT_SUPPORTED,
             ContextEvent::LOGIN_SUCCEEDED, ContextEvent::REGISTRATION_FAILED, ContextEvent::CONFIRMATION_SENT })
        addContextListener(type, [this](const platform::mvc::EventPtr&) { _sharing.release(); });
    // The Facebook sign-in a share waited for was cancelled or failed: the share goes with it, so
    // that it never runs on a later, unrelated alert.
    addContextListener(ContextEvent::FACEBOOK_LOGIN_ABANDONED, [this](const platform::mvc::EventPtr&) {
        // The slot for the pending action is shared with other users, such as the login screen's
        // way back. Checking the type keeps this listener from dropping an action that is not a
        // share.
        const auto& pending = _userAction->popupCloseAction();
        if (pending && pending->type() == ShareEvent::FACEBOOK_SHARE)
            _userAction->clearPopupCloseAction();
        _sharing.release();
    });
    // Builds the handler for one share type. The type is captured by value because the handler
    // outlives this call; returning true reports that a share was sent.
    const auto send = [this](const QString& type) {
        return [this, type] {
            dispatch(std::make_shared<ShareEvent>(type));
            return true;
        };
    };
    listenOnce(_view->emailButton(), _sharing, send(ShareEvent::EMAIL_SHARE));
    // Both Facebook buttons send the same event; they differ only in when they are visible.
    listenOnce(_view->facebookLoginButton(), _sharing, send(ShareEvent::FACEBOOK_SHARE));
    listenOnce(_view->facebookShareButton(), _sharing, send(ShareEvent::FACEBOOK_SHARE));
    listenTo(_view->closeButton(), Event::TRIGGERED, [this] {
        // Shown as the "Share" screen it has no pop-up to close: it goes back instead.
        if (platform::ui::PopUpManager::isPopUp(_view.get()))
            dispatch(std::make_shared<PopupEvent>(PopupEvent::CANCEL_POPUP));
        else
            dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    });
    // A shopper who signed in before this view opened causes no login event here, so the first
    // state is set by hand.
    showFacebookButton(signedIn());
}

// Keeps exactly one of the two buttons visible.
void ShareScreenMediator::showFacebookButton(bool signedIn)
{
    _view->facebookShareButton()->setVisible(signedIn);
    _view->facebookLoginButton()->setVisible(!signedIn);
}

RequestCouponMediator::RequestCouponMediator(platform::mvc::Injector& injector, std::shared_ptr<RequestCoupon> view)
    : OrderMediatorBase(injector)
    , _view(std::move(view))
{
}

void RequestCouponMediator::initialize()
{
    // The pop-up has no fields to read, so e-mail, password and name go out empty and the type
    // alone tells the requests apart.
    const auto send = [this](const QString& type) {
        return [this, type] { dispatch(std::make_shared<EmailSubmitEvent>(type, QString(), QString(), QString())); };
    };
    listenTo(_view->emailButton(), Event::TRIGGERED, send(EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED));
    listenTo(_view->facebookLoginButton(), Event::TRIGGERED, send(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED));
    listenTo(_view->closeButton(), Event::TRIGGERED,
        [this] { dispatch(std::make_shared<PopupEvent>(PopupEvent::CANCEL_POPUP)); });
}

} // namespace dravik
