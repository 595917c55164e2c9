/*
 * Switches the profile block between its Facebook, e-mail and signed-out views as sign-in events
 * arrive. Both kinds of sign-in go through showSignedIn, which picks the view from the user model
 * and the optional Facebook service.
 */
#include "dravik/view/SideProfileMediator.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"

namespace dravik {

using namespace platform;

SideProfileMediator::SideProfileMediator(mvc::Injector& injector, std::shared_ptr<SideProfile> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _user(injector.getInstance<UserDataModel>())
    , _facebook(injector.hasMapping<IFacebookService>() ? injector.getInstance<IFacebookService>() : nullptr)
{
}

void SideProfileMediator::initialize()
{
    addContextListener(ContextEvent::LOGIN_SUCCEEDED, [this](const mvc::EventPtr&) { showSignedIn(); });
    // A user still signed in from an earlier run sees the block as after a sign-in.
    addContextListener(ContextEvent::STARTUP_LOGIN_SUCCEEDED, [this](const mvc::EventPtr&) { showSignedIn(); });
    // The avatar can become available after the sign-in, so this replaces an e-mail view shown
    // earlier.
    addContextListener(UserDataModelEvent::USER_AVATAR_AVAILABLE,
        [this](const mvc::EventPtr&) { _view->showFacebookView(QUrl(_user->avatarHref()), _user->name()); });
    addContextListener(ContextEvent::LOGOUT_TRIGGERED, [this](const mvc::EventPtr&) { _view->logout(); });
}

void SideProfileMediator::showSignedIn()
{
    // All three conditions must hold: a Facebook user whose avatar address is still empty gets the
    // e-mail view for now.
    if (_facebook && _facebook->isFacebookAuthenticated() && !_user->avatarHref().isEmpty())
        _view->showFacebookView(QUrl(_user->avatarHref()), _user->name());
    else
        _view->showEmailView(_user->email());
}

} // namespace dravik
