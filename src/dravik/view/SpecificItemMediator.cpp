/*
 * Fills the single-item screen and keeps its heart in step with the likes. The starting data comes
 * from the current history entry, which the root panel records before it shows the screen; a
 * loaded item can replace it later. Items pass through followLikes on both ways before the view
 * gets them.
 */
#include "dravik/view/SpecificItemMediator.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"

namespace dravik {

using platform::mvc::EventPtr;

SpecificItemMediator::SpecificItemMediator(platform::mvc::Injector& injector, std::shared_ptr<SpecificItemScreen> view)
    : ItemActionsMediator(injector, view)
    , _view(std::move(view))
    , _history(injector.getInstance<ScreenHistoryModel>())
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
{
}

void SpecificItemMediator::initialize()
{
    addContextListener(InventoryEvent::SPECIFIC_ITEM_INFO_LOAD_COMPLETE, [this](const EventPtr& e) {
        auto loaded = std::dynamic_pointer_cast<InventoryEvent>(e);
        if (loaded && loaded->item())
            _view->setSpecificItem(followLikes(loaded->item()));
    });
    addViewListener(ItemRenderer::CLOSE_BUTTON_TAPPED, [this](const EventPtr&) {
        dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    });
    // Answers the actions on this screen at once; the listener below covers likes that land later.
    listenToItemActions([this](const ItemVOPtr& item) { _view->updateLikeViewForItem(item); });
    // A like can land later than the tap (replayed after a sign-in); the heart follows the landed like.
    addContextListener(UserDataModelEvent::USER_LIKES_ITEM_UPDATE, [this](const EventPtr& e) {
        if (auto update = std::dynamic_pointer_cast<UserDataModelEvent>(e))
            _view->updateLikeViewForItem(update->itemVO());
    });
    refreshOnLikesList([this](const ItemVOPtr& item) { _view->updateLikeViewForItem(item); });
    recordZoomPanels(_navigation);
    // The entry may be missing, or may hold neither list nor item, as after a push notification.
    // The view then starts with nulls, and the item comes through the load listener above.
    const ShowScreenEventPtr entry = _history->current();
    if (entry && entry->items)
        for (const auto& item : *entry->items)
            followLikes(item);
    if (entry)
        followLikes(entry->itemVO);
    _view->setData(entry ? entry->items : nullptr, entry ? entry->itemVO : nullptr);
}

} // namespace dravik
