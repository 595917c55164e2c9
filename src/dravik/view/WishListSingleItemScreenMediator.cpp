/*
 * Shows one liked item and keeps its like mark current. Handlers for the card's actions and for
 * changes to the likes are set up first, both ending in updateLikeViewForItem(); only then is the
 * item taken from the current history entry and shown.
 */
#include "dravik/view/WishListSingleItemScreenMediator.h"

#include "dravik/controller/event/NavigationEvent.h"

namespace dravik {

WishListSingleItemScreenMediator::WishListSingleItemScreenMediator(
    platform::mvc::Injector& injector, std::shared_ptr<WishListSingleItemScreen> view)
    : ItemActionsMediator(injector, view)
    , _view(std::move(view))
    , _history(injector.getInstance<ScreenHistoryModel>())
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
{
}

void WishListSingleItemScreenMediator::initialize()
{
    addViewListener(ItemRenderer::CLOSE_BUTTON_TAPPED, [this](const platform::mvc::EventPtr&) {
        dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
    });
    listenToItemActions([this](const ItemVOPtr& item) { _view->updateLikeViewForItem(item); });
    refreshOnLikesList([this](const ItemVOPtr& item) { _view->updateLikeViewForItem(item); });
    recordZoomPanels(_navigation);
    const auto entry = _history->current();
    // Without a history entry there is no item, and the view is given null.
    _view->setItem(entry ? followLikes(entry->itemVO) : nullptr);
}

} // namespace dravik
