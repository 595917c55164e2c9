/*
 * Keeps the wish list view in step with the user's likes and passes taps on it to the rest of the
 * app. Taps arrive as view events and leave as bus events, except the home button, which walks the
 * history back directly. Likes come the other way: model and loading events make showLikes() hand
 * the list from UserDataModel to the view again, or switch the preloader. No tap changes the list
 * here; it waits for a likes event.
 */
#include "dravik/view/WishListScreenMediator.h"

#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/ItemRequestEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/controller/event/UserDataLoadEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"
#include "dravik/view/components/wishlist/WishListItemRenderer.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

using namespace platform;

WishListScreenMediator::WishListScreenMediator(mvc::Injector& injector, std::shared_ptr<WishListScreen> view)
    : mvc::Mediator(injector)
    , _view(std::move(view))
    , _userData(injector.getInstance<UserDataModel>())
    , _history(injector.getInstance<ScreenHistoryModel>())
    , _viewListeners(_view)
{
}

void WishListScreenMediator::onRow(const QString& type, std::function<void(const ItemVOPtr&)> handler)
{
    // Drops events of another type or without a record, so the handlers can use the item
    // unchecked.
    _viewListeners.add(type, guarded([handler = std::move(handler)](const mvc::EventPtr& e) {
        if (auto raised = std::dynamic_pointer_cast<RecordViewEvent<ItemVO>>(e); raised && raised->record)
            handler(raised->record);
    }));
}

void WishListScreenMediator::initialize()
{
    _viewListeners.add(WishListScreen::HOME_BUTTON_TRIGGERED, guarded([this](const mvc::EventPtr&) {
        _history->navigateBack();
    }));
    onRow(WishListItemRenderer::BUY_BUTTON_TRIGGERED, [this](const ItemVOPtr& item) {
        dispatch(std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, item));
    });
    onRow(WishListItemRenderer::CLOSE_BUTTON_TRIGGERED, [this](const ItemVOPtr& item) {
        // False asks for an unlike; the row stays until a likes event draws the list again.
        dispatch(std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE, item, false));
    });
    onRow(WishListItemRenderer::ITEM_TRIGGERED, [this](const ItemVOPtr& item) {
        auto show = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::WISH_LIST_SINGLE_ITEM_SCREEN);
        show->itemVO = item;
        dispatch(show);
    });

    addContextListener(UserDataModelEvent::USER_LIKES_UPDATE, [this](const mvc::EventPtr&) { showLikes(); });
    // Only the preloader changes here; the rows are drawn again by the model's two update events.
    addContextListener(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE,
        [this](const mvc::EventPtr&) { _view->hidePreloader(); });
    addContextListener(UserDataLoadEvent::USER_DATA_LIKES_BEGIN_LOADING,
        [this](const mvc::EventPtr&) { _view->showPreloader(); });
    // A reload that fails leaves the likes already known on show.
    addContextListener(UserDataLoadEvent::USER_DATA_LIKES_LOAD_FAILED, [this](const mvc::EventPtr&) {
        _view->hidePreloader();
        showLikes();
    });
    addContextListener(UserDataModelEvent::USER_LIKES_ITEM_UPDATE, [this](const mvc::EventPtr&) { showLikes(); });

    showLikes();
    // Sent last, because loading events may be raised before this call returns, and their
    // listeners must be in place by then.
    dispatch(std::make_shared<UserDataLoadEvent>(UserDataLoadEvent::USER_DATA_LIKES_LOAD));
}

void WishListScreenMediator::destroy()
{
    _viewListeners.clear();
}

} // namespace dravik
