/*
 * Carries screen requests, header taps, pushed items and the back key to the root panel. A request
 * takes one path through onShow: it is counted, its id is checked, the navigation state and the
 * history are updated, and the view changes last. The wish list and filter clear buttons do not
 * touch the view; they dispatch a request that comes back through that same path. A pushed item
 * has its own shorter path with the same order of state, history and view. Listeners elsewhere,
 * such as the header's title at priority -1, count on the history being up to date once this class
 * has run.
 */
#include "dravik/view/RootPanelMediator.h"

#include "Vantrel.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/FilterEvent.h"
#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/PushNotificationEvent.h"
#include "dravik/controller/event/SideMenuEvent.h"
#include "dravik/service/GAnalyticsService.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/sidemenu/SideMenu.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeEvent.h"

namespace dravik {

using namespace platform;

RootPanelMediator::RootPanelMediator(mvc::Injector& injector, std::shared_ptr<RootPanel> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
    , _history(injector.getInstance<ScreenHistoryModel>())
    , _user(injector.getInstance<UserDataModel>())
    , _userAction(injector.getInstance<UserActionModel>())
{
}

QString RootPanelMediator::screenViewName(const ShowScreenEvent& request)
{
    // The separator is added even when the title is empty, so a name can end in a space or hold
    // two in a row. Trimming it would report the same screen under a new name.
    QString name = request.screenId() + QLatin1Char(' ') + request.screenTitle();
    if (request.itemVO)
        name += QLatin1Char(' ') + request.itemVO->id();
    return name;
}

void RootPanelMediator::initialize()
{
    addContextListener<ShowScreenEvent>(ShowScreenEvent::SHOW, [this](const std::shared_ptr<ShowScreenEvent>& e) { onShow(*e); });
    addContextListener(ShowScreenEvent::HIDE_SPLASH, [this](const mvc::EventPtr&) { reveal(true); });
    addContextListener(AlertEvent::SHOW_OFFLINE, [this](const mvc::EventPtr&) { reveal(false); });
    addContextListener(PushNotificationEvent::PUSH_NOTIFICATION_SHOW_ITEM, [this](const mvc::EventPtr&) { onPushItem(); });
    addContextListener(FilterEvent::SHOW_HEADER, [this](const mvc::EventPtr&) { _view->showFilterHeader(); });
    addContextListener(FilterEvent::HIDE_HEADER, [this](const mvc::EventPtr&) { _view->hideFilterHeader(); });

    // Shared by the menu button and the logo. Both listeners hold a copy, because this local is
    // gone by the time a tap arrives.
    auto toggleMenu = [this] {
        // Nor while an order waits for the shop: the shopper stays with it, as with the back key.
        if (_view->sideMenu && _navigation->userInteractionEnabled)
            _view->sideMenu->toggle();
    };
    const auto header = _view->header;
    listenTo(header, RootHeader::SIDE_MENU_BUTTON_TAPPED, [toggleMenu](const mvc::EventPtr&) { toggleMenu(); });
    listenTo(header, RootHeader::LOGO_TAPPED, [toggleMenu](const mvc::EventPtr&) { toggleMenu(); });
    listenTo(header, RootHeader::WISHLIST_BUTTON_TAPPED, [this](const mvc::EventPtr&) {
        dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::WISH_LIST_SCREEN));
    });
    listenTo(header, RootHeader::FILTER_BUTTON_TAPPED, [this](const mvc::EventPtr&) {
        dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_FILTER));
    });
    listenTo(_view->filterClearButton, display::Event::TRIGGERED, [this](const mvc::EventPtr&) {
        dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN));
    });
    listenTo(_view->sideMenu, SideMenuEvent::CHANGE_VIEW, [this](const mvc::EventPtr&) {
        if (DravikTheme::isIOS)
            _view->header->setSidemenuButtonSkin(_view->sideMenu->isOpened());
    });

    // Without a runtime instance neither the back key nor the exit is intercepted.
    if (auto* runtime = runtime::Runtime::instance()) {
        // Only the back key's default is taken: volume and the other keys keep theirs.
        listenTo(runtime->keys(), runtime::KeyboardEvent::KEY_DOWN, [this](const mvc::EventPtr& e) {
            auto key = std::dynamic_pointer_cast<runtime::KeyboardEvent>(e);
            if (!key || key->keyCode() != runtime::Keyboard::BACK)
                return;
            // What "back" means is left to the listeners of BACK_PRESSED; here the key is only
            // translated and its default stopped.
            dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
            key->preventDefault();
        }, 1000);
        listenTo(runtime->events(), runtime::RuntimeEvent::EXITING, [](const mvc::EventPtr& e) {
            if (auto exiting = std::dynamic_pointer_cast<runtime::RuntimeEvent>(e))
                exiting->preventDefault();
        });
    }
}

// The sign-in check must come before currentScreenName is overwritten, since it compares the old
// screen with the new one. Going from the login screen to the home screen while signed out drops
// the pending action; asking for the login screen again keeps it.
void RootPanelMediator::onShow(const ShowScreenEvent& request)
{
    GAnalyticsService::trackScreenView(screenViewName(request));
    // An id that names no screen is counted and touches nothing else.
    if (!RootPanel::isScreen(request.screenId()))
        return;
    // Leaving the sign-in screen without a sign-in abandons what waited for it.
    if (_navigation->currentScreenName == ScreensNames::LOGIN_SCREEN && request.screenId() != ScreensNames::LOGIN_SCREEN
        && !_user->isSignedIn())
        _userAction->clearPopupCloseAction();
    _navigation->isItemInfo = false;
    // A titled request stores its title, not its id: a category titled "Shoes" is remembered as
    // "Shoes". Comparing this field with a screen id therefore works only for screens requested
    // without a title.
    _navigation->currentScreenName = request.screenTitle().isEmpty() ? request.screenId() : request.screenTitle();
    // Recorded first: the new screen's mediator reads the history when it starts.
    _history->saveCurrentScreenEvent(request);
    _view->showScreen(request.screenId());
}

// Unlike onShow it counts the bare id, without the trailing space of an untitled request, and
// leaves a pending sign-in action alone.
void RootPanelMediator::onPushItem()
{
    GAnalyticsService::trackScreenView(ScreensNames::SPECIFIC_ITEM_SCREEN);
    _navigation->isItemInfo = false;
    _navigation->currentScreenName = ScreensNames::SPECIFIC_ITEM_SCREEN;
    // This event is built only to be recorded and is not dispatched, so no SHOW listener runs for
    // a pushed item. The header's own listener for the push then takes its title from this entry.
    _history->saveCurrentScreenEvent(ShowScreenEvent(ShowScreenEvent::SHOW, ScreensNames::SPECIFIC_ITEM_SCREEN));
    _view->showScreen(ScreensNames::SPECIFIC_ITEM_SCREEN);
}

// With always set the interface fades in even if it is already revealed; otherwise only the first
// time. The splash is hidden in both cases.
void RootPanelMediator::reveal(bool always)
{
    // The offline alert after the first screen leaves the interface as it is.
    if (always || !_view->isRevealed())
        _view->fadeIn();
    Vantrel::hideSplash();
}

} // namespace dravik
