/*
 * Listens for message events on the app's context and shows the matching alert through the view.
 * The listeners are set up in initialize(), most of them ending in show(), which passes the event
 * name along as the alert's kind. When an alert closes, that kind decides whether the action held
 * in UserActionModel runs or is dropped. The pop-up flag in NavigationAndScreensModel is updated
 * whenever the view reports an alert shown or closed.
 */
#include "dravik/view/AlertMediator.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/RegistrationFailedEvent.h"
#include "dravik/service/GAnalyticsService.h"
#include "dravik/view/consts/AlertNames.h"

#include "platform/display/Event.h"

namespace dravik {

using namespace platform;

AlertMediator::AlertMediator(mvc::Injector& injector, std::shared_ptr<AlertRoot> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _config(injector.getInstance<ConfigModel>())
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
    , _initialScreen(injector.getInstance<InitialScreenModel>())
    , _userAction(injector.getInstance<UserActionModel>())
{
}

void AlertMediator::show(const QString& kind, const QString& screenView, const QString& message, const QString& title)
{
    // An empty screen view means the alert is not counted, as with the card error and the failed
    // order.
    if (!screenView.isEmpty())
        GAnalyticsService::trackScreenView(screenView);
    _view->alertMessage(message, title, kind);
}

void AlertMediator::initialize()
{
    // One row for each alert whose text comes straight from the configuration and needs no title
    // or event data.
    struct Plain {
        QString event;
        QString screenView;
        // A pointer to the getter rather than its text, so the message is read when the event
        // arrives and not when the listener is added.
        QString (ConfigModel::*message)() const;
    };
    const Plain plain[] = {
        { ContextEvent::CONFIRMATION_SENT, AlertNames::CONFIRMATION_SENT, &ConfigModel::confirmationSentMessage },
        { ContextEvent::FB_NOT_SUPPORTED, AlertNames::FB_NOT_SUPPORTED, &ConfigModel::fbNotSupported },
        { AlertEvent::SHOW_LOGIN_SUCCESS, AlertNames::LOGIN_COMPLETE, &ConfigModel::loginMessage },
        { AlertEvent::SHOW_LOGOUT, AlertNames::LOGOUT_COMPLETE, &ConfigModel::logoutMessage },
        { AlertEvent::SHOW_VERIFICATION, AlertNames::SHOW_VERIFICATION, &ConfigModel::verifyEmailMessage },
        { AlertEvent::EMAIL_NOT_SUPPORTED, AlertNames::EMAIL_NOT_SUPPORTED, &ConfigModel::emailNotSupported },
        { AlertEvent::SHOW_OFFLINE, AlertNames::SHOW_OFFLINE, &ConfigModel::offlineMessage },
    };
    for (const Plain& row : plain) {
        // The row is captured by value because the table is local to initialize() and is gone by
        // the time an event arrives.
        addContextListener(row.event, [this, row](const mvc::EventPtr&) {
            show(row.event, row.screenView, ((*_config).*row.message)());
        });
    }
    // The taken-address text only where the backend said so.
    addContextListener(ContextEvent::REGISTRATION_FAILED, [this](const mvc::EventPtr& e) {
        // An event of another type makes the cast null and so gets the general sign-in failure
        // text.
        auto failed = std::dynamic_pointer_cast<RegistrationFailedEvent>(e);
        const bool taken = failed && failed->emailTaken;
        show(ContextEvent::REGISTRATION_FAILED, AlertNames::REGISTRATION_FAILED,
             taken ? _config->emailTakenMessage() : _config->signInFailedMessage());
    });
    addContextListener(AlertEvent::ORDER_PLACED, [this](const mvc::EventPtr&) {
        show(AlertEvent::ORDER_PLACED, AlertNames::ORDER_PLACED, _config->orderPlacedMessage(), _config->orderPlaceTitle());
    });
    // The event itself carries the message to show, which is why this listener and the next one
    // need the typed event.
    addContextListener<AlertEvent>(AlertEvent::CREDIT_CARD_ERROR, [this](const std::shared_ptr<AlertEvent>& e) {
        show(AlertEvent::CREDIT_CARD_ERROR, {}, e->data().toString(), _config->creditCardErrorTitle());
    });
    addContextListener<AlertEvent>(AlertEvent::ORDER_FAILED, [this](const std::shared_ptr<AlertEvent>& e) {
        show(AlertEvent::ORDER_FAILED, {}, e->data().toString());
    });
    addContextListener(AlertEvent::SHOW_PUSH_NOTIFICATION, [this](const mvc::EventPtr&) {
        GAnalyticsService::trackScreenView(AlertNames::PUSH_ALERT);
        // The notification is looked up when the event arrives; if there is none, the alert is
        // shown with null texts.
        const auto push = _initialScreen->pushNotificationVO;
        _view->alertPushNotification(push ? push->message : QString(), push ? push->title : QString(),
                                     AlertEvent::SHOW_PUSH_NOTIFICATION);
    });
    addContextListener(PopupEvent::CLOSE_POPUP, [this](const mvc::EventPtr&) {
        _view->close();
        // Asks the view instead of assuming false, because another alert may still be showing.
        _navigation->isPopup = _view->anythingShown();
    });

    listenTo(_view, AlertRoot::ALERT_SHOWED, [this](const mvc::EventPtr&) { _navigation->isPopup = true; });
    listenTo(_view, AlertRoot::ALERT_CLOSED, [this](const mvc::EventPtr& e) {
        // Updated before the waiting action is dispatched, so that whatever the action triggers
        // finds the current flag.
        _navigation->isPopup = _view->anythingShown();
        // What waited for a sign-in (or a sign-out) runs once its outcome has been read, and on
        // no other alert; any other alert's close forgets it, so it never runs later unasked.
        auto closed = std::dynamic_pointer_cast<display::Event>(e);
        // An event that is not a display event gives an empty kind, which matches neither outcome
        // and so clears the waiting action.
        const QString kind = closed ? closed->data().toString() : QString();
        if (kind == AlertEvent::SHOW_LOGIN_SUCCESS || kind == AlertEvent::SHOW_LOGOUT)
            _userAction->dispatchPopupCloseAction();
        else
            _userAction->clearPopupCloseAction();
    });
}

} // namespace dravik
