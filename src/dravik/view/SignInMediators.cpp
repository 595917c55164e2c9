#include "dravik/view/SignInMediators.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/model/UserActionModel.h"

#include "platform/display/Event.h"

namespace dravik {

SignInMediator::SignInMediator(platform::mvc::Injector& injector, std::shared_ptr<platform::ui::LayoutGroup> view)
    : OrderMediatorBase(injector)
    , _userAction(injector.getInstance<UserActionModel>())
    , _view(std::move(view))
{
}

void SignInMediator::connect(const platform::ui::ButtonPtr& login, const platform::ui::ButtonPtr& facebook,
    std::function<bool()> validate, std::function<void()> cover, std::function<void()> uncover,
    std::function<QStringList()> texts)
{
    // Covered before the request goes out: an outcome that arrives inside the send (Facebook not
    // supported, no backend player) then finds the cover to take away.
    listenOnce(login, _sending, [this, validate, cover, texts] {
        if (!validate())
            return false;
        beforeSending();
        const QStringList t = texts(); // e-mail, password, name
        cover();
        dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, t.at(0), t.at(1), t.at(2)));
        return true;
    });
    listenOnce(facebook, _sending, [this, cover] {
        beforeSending();
        _waitingForFacebook = true;
        cover();
        dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED, QString(), QString(), QString()));
        return true;
    });
    addContextListener(ContextEvent::FACEBOOK_LOGIN_ABANDONED, [this, uncover](const platform::mvc::EventPtr&) {
        if (!_waitingForFacebook)
            return;
        _waitingForFacebook = false;
        signInEnded();
        // An abandoned sign-in drops what it was opened for, so that action never runs later on an
        // unrelated sign-in.
        _userAction->clearPopupCloseAction();
        uncover();
        _sending.release();
    });
    // A sign-in that did not sign the shopper in ends here too: its alert runs no pending action,
    // so the form is given back rather than left covered.
    for (const QString& type : { ContextEvent::REGISTRATION_FAILED, ContextEvent::CONFIRMATION_SENT,
             ContextEvent::FB_NOT_SUPPORTED }) {
        addContextListener(type, [this, uncover](const platform::mvc::EventPtr&) {
            _waitingForFacebook = false;
            signInEnded();
            uncover();
            _sending.release();
        });
    }
}

LoginScreenMediator::LoginScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<LoginScreen> view)
    : SignInMediator(injector, view)
    , _screen(std::move(view))
{
}

void LoginScreenMediator::initialize()
{
    const auto s = _screen.get();
    connect(s->loginButton(), s->facebookButton(), [s] { return s->validateFields(); }, [s] { s->showPreloader(); },
        [s] { s->hidePreloader(); },
        [s] { return QStringList { s->inputEmail()->text(), s->inputPassword()->text(), s->inputName()->text() }; });
}

void LoginScreenMediator::beforeSending()
{
    // Whatever the outcome, closing its alert leads back to where the shopper came from.
    _back = std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK);
    _userAction->setPopupCloseAction(_back);
}

void LoginScreenMediator::signInEnded()
{
    // The way back would otherwise fire at some unrelated later sign-in.
    if (_userAction->popupCloseAction() == _back)
        _userAction->clearPopupCloseAction();
}

SubmitEmailMediator::SubmitEmailMediator(platform::mvc::Injector& injector, std::shared_ptr<SubmitEmail> view)
    : SignInMediator(injector, view)
    , _popup(std::move(view))
{
}

void SubmitEmailMediator::initialize()
{
    const auto p = _popup.get();
    connect(p->submitButton(), p->facebookButton(), [p] { return p->validateFields(); }, [p] { p->showPreloader(); },
        [p] { p->hidePreloader(); },
        [p] { return QStringList { p->inputEmail()->text(), p->inputPassword()->text(), p->inputName()->text() }; });
    listenTo(p->closeButton(), platform::display::Event::TRIGGERED,
        [this] { dispatch(std::make_shared<PopupEvent>(PopupEvent::CANCEL_POPUP)); });
}

} // namespace dravik
