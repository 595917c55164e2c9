/*
 * Keeps the side menu in step with the models and turns its choices into events. Context events
 * flow in and refresh the sign-in status, categories and selection; menu events flow out as screen
 * requests or a sign-out. The menu does not mark its own choice: the dispatched SHOW comes back to
 * the listener here, which sets the selection as it does for requests from elsewhere.
 */
#include "dravik/view/SideMenuMediator.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/controller/event/SideMenuEvent.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

using namespace platform;

SideMenuMediator::SideMenuMediator(mvc::Injector& injector, std::shared_ptr<SideMenu> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _inventory(injector.getInstance<InventoryModel>())
    , _user(injector.getInstance<UserDataModel>())
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
{
}

void SideMenuMediator::initialize()
{
    // Sets the starting state from the model, as a sign-in may have happened before this mediator
    // began to listen.
    _view->setupLoggedInStatus(_user->isSignedIn());
    _view->setupCurrentScreen(ScreensNames::HOME_SCREEN);

    addContextListener(InventoryEvent::CATEGORIES_UPDATED,
        [this](const mvc::EventPtr&) { _view->setupCategories(_inventory->categories()); });
    // One handler serves sign-in and sign-out because it reads the model each time. On
    // LOGOUT_TRIGGERED the status is right only if the model has dropped the sign-in before this
    // runs.
    auto signedIn = [this](const mvc::EventPtr&) { _view->setupLoggedInStatus(_user->isSignedIn()); };
    addContextListener(ContextEvent::LOGIN_SUCCEEDED, signedIn);
    addContextListener(ContextEvent::STARTUP_LOGIN_SUCCEEDED, signedIn);
    addContextListener(ContextEvent::LOGOUT_TRIGGERED, signedIn);
    addContextListener<ShowScreenEvent>(ShowScreenEvent::SHOW, [this](const std::shared_ptr<ShowScreenEvent>& e) {
        // An id that names no screen changes no selection.
        if (RootPanel::isScreen(e->screenId()))
            _view->setupCurrentScreen(e->screenTitle().isEmpty() ? e->screenId() : e->screenTitle());
        // Outside the check on purpose of the flow: a request that names no screen still closes
        // the menu.
        _view->hide();
    });
    addContextListener(ItemsLoadedEvent::ITEMS_LOADED, [this](const mvc::EventPtr&) {
        // Only the first current category is marked; with no list or an empty one the selection is
        // set to null.
        const auto categories = _inventory->currentCategories();
        _view->setSelectedCategory(categories && !categories->isEmpty() ? categories->first() : nullptr);
    });
    addContextListener(ContextEvent::HIDE_SIDEMENU, [this](const mvc::EventPtr&) { _view->hide(); });

    listenTo(_view, SideMenuEvent::PROFILE, [this](const mvc::EventPtr&) {
        dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::WISH_LIST_SCREEN));
    });
    listenTo(_view, SideMenuEvent::CHANGE_CATEGORY, [this](const mvc::EventPtr& e) {
        auto menuEvent = std::dynamic_pointer_cast<SideMenuEvent>(e);
        if (!menuEvent || !menuEvent->category)
            return;
        // The title is what the menu and the header display, while the filter below carries the
        // chosen category itself, as a list of one.
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN,
                                                         menuEvent->category->title());
        request->filterVO = std::make_shared<FilterVO>();
        request->filterVO->categories = std::make_shared<CategoryVOList>(CategoryVOList { menuEvent->category });
        dispatch(request);
        _view->hide();
    });
    // The event's data is taken as the screen id without a check; the SHOW listeners test it with
    // RootPanel::isScreen.
    listenTo(_view, SideMenuEvent::CHANGE_SCREEN, [this](const mvc::EventPtr& e) {
        auto menuEvent = std::dynamic_pointer_cast<SideMenuEvent>(e);
        if (!menuEvent)
            return;
        dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, menuEvent->data().toString()));
        _view->hide();
    });
    listenTo(_view, SideMenuEvent::LOGOUT, [this](const mvc::EventPtr&) {
        dispatch(std::make_shared<ContextEvent>(ContextEvent::LOGOUT_TRIGGERED));
        _view->hide();
    });
    // Mirrors the open state into the navigation model, where code without access to the view can
    // read it.
    listenTo(_view, SideMenuEvent::CHANGE_VIEW, [this](const mvc::EventPtr&) { _navigation->isSideMenu = _view->isOpened(); });
}

} // namespace dravik
