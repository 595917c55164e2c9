#include "dravik/view/ShareMediators.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/model/UserDataModel.h"

#include "platform/display/Event.h"
#include "platform/ui/PopUpManager.h"

namespace dravik {

using platform::display::Event;

ShareScreenMediator::ShareScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<ShareScreen> view)
    : OrderMediatorBase(injector)
    , _view(std::move(view))
    , _user(injector.getInstance<UserDataModel>())
{
}

void ShareScreenMediator::initialize()
{
    const auto signedIn = [this] { return _user->isSignedIn() || !_user->facebookId().isEmpty(); };
    addContextListener(ContextEvent::LOGIN_SUCCEEDED, [this, signedIn](const platform::mvc::EventPtr&) {
        showFacebookButton(signedIn());
    });
    addContextListener(ContextEvent::LOGOUT_TRIGGERED, [this](const platform::mvc::EventPtr&) { showFacebookButton(false); });
    const auto send = [this](const QString& type) {
        return [this, type] { dispatch(std::make_shared<ShareEvent>(type)); };
    };
    listenTo(_view->emailButton(), Event::TRIGGERED, send(ShareEvent::EMAIL_SHARE));
    listenTo(_view->facebookLoginButton(), Event::TRIGGERED, send(ShareEvent::FACEBOOK_SHARE));
    listenTo(_view->facebookShareButton(), Event::TRIGGERED, send(ShareEvent::FACEBOOK_SHARE));
    listenTo(_view->closeButton(), Event::TRIGGERED, [this] {
        // Shown as the "Share" screen it has no pop-up to close: it goes back instead.
        if (platform::ui::PopUpManager::isPopUp(_view.get()))
            dispatch(std::make_shared<PopupEvent>(PopupEvent::CANCEL_POPUP));
        else
            dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    });
    showFacebookButton(signedIn());
}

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
    const auto send = [this](const QString& type) {
        return [this, type] { dispatch(std::make_shared<EmailSubmitEvent>(type, QString(), QString(), QString())); };
    };
    listenTo(_view->emailButton(), Event::TRIGGERED, send(EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED));
    listenTo(_view->facebookLoginButton(), Event::TRIGGERED, send(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED));
    listenTo(_view->closeButton(), Event::TRIGGERED,
        [this] { dispatch(std::make_shared<PopupEvent>(PopupEvent::CANCEL_POPUP)); });
}

} // namespace dravik
