/*
 * Turns bus events into pop-ups on the view and mirrors the view's state in the navigation model.
 * Requests run from the bus to the view; the view's added and removed events run back and set
 * isPopup, so the flag follows what is displayed and not what was asked for. Removal of the
 * sign-in pop-up also touches the pending user action, which openById() has to allow for when it
 * replaces one pop-up with another.
 */
#include "dravik/view/PopupMediator.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/service/GAnalyticsService.h"
#include "dravik/view/consts/PopupNames.h"

#include "platform/display/Event.h"

namespace dravik {

using namespace platform;

PopupMediator::PopupMediator(mvc::Injector& injector, std::shared_ptr<PopupRoot> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
    , _user(injector.getInstance<UserDataModel>())
    , _userAction(injector.getInstance<UserActionModel>())
{
}

void PopupMediator::initialize()
{
    addContextListener<PopupEvent>(PopupEvent::SHOW_POPUP, [this](const std::shared_ptr<PopupEvent>& e) {
        GAnalyticsService::trackScreenView(e->popupType);
        openById(e->popupType);
    });
    addContextListener(PopupEvent::SHOW_UPDATE, [this](const mvc::EventPtr&) {
        GAnalyticsService::trackScreenView(PopupNames::POPUP_UPDATE);
        _view->showUpdatePopup();
    });
    addContextListener(PopupEvent::FORCE_UPDATE, [this](const mvc::EventPtr&) {
        GAnalyticsService::trackScreenView(PopupNames::POPUP_FORCE);
        _view->forceUpdatePopup();
        // Not a pop-up the back key can close: on Home it still ends the app, elsewhere it walks
        // no screen under the prompt.
        _navigation->isForcedUpdate = _view->isForcedUpdateShown();
    });
    // Sign-in, a failed registration and a sent confirmation close the current pop-up just as an
    // explicit close or cancel does.
    const auto close = [this](const mvc::EventPtr&) { _view->closeCurrentPopup(); };
    for (const QString& type : { PopupEvent::CLOSE_POPUP, PopupEvent::CANCEL_POPUP, ContextEvent::LOGIN_SUCCEEDED,
                                 ContextEvent::REGISTRATION_FAILED, ContextEvent::CONFIRMATION_SENT })
        addContextListener(type, close);

    listenTo(_view, PopupRoot::POPUP_ADDED, [this](const mvc::EventPtr&) { _navigation->isPopup = true; });
    listenTo(_view, PopupRoot::POPUP_REMOVED, [this](const mvc::EventPtr& e) {
        // Asked of the view and not simply set to false, since another pop-up may still be up when
        // one goes.
        _navigation->isPopup = _view->anythingShown();
        // A sign-in pop-up left without a sign-in abandons what waited for it.
        auto removed = std::dynamic_pointer_cast<display::Event>(e);
        if (removed && removed->data().toString() == PopupNames::POPUP_EMAIL_REGISTER && !_user->isSignedIn())
            _userAction->clearPopupCloseAction();
    });
}

// An id that matches no branch opens nothing.
void PopupMediator::openById(const QString& popupId)
{
    if (popupId == PopupNames::POPUP_EMAIL_REGISTER) {
        // The action that asks for this sign-in stays pending through the pop-up it replaces.
        const auto pending = _userAction->popupCloseAction();
        _view->closeCurrentPopup();
        // If the pop-up just closed was itself the sign-in one, the POPUP_REMOVED listener may
        // have cleared the action. It is put back only when none is set, so one set meanwhile is
        // not overwritten.
        if (pending && !_userAction->popupCloseAction())
            _userAction->setPopupCloseAction(pending);
        _view->showEmailRegister();
    } else if (popupId == PopupNames::POPUP_FILTER) {
        _view->showFilterPopup();
    } else if (popupId == PopupNames::POPUP_PUSH_ALERT) {
        _view->showPushAlertPopup();
    } else if (popupId == PopupNames::POPUP_SHARE) {
        _view->showSharePopup();
    } else if (popupId == PopupNames::POPUP_PROCESSING_PAYMENT) {
        _view->showProcessingPaymentPopUp();
    }
}

} // namespace dravik
