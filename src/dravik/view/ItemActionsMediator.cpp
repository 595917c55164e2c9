/*
 * Translates events raised by item cards into bus events, and keeps two pieces of state for its
 * subclasses: the items whose liked flag is to follow the user's likes, and the zoom panel opened
 * from this view. A subclass calls the protected methods it needs during its setup. The view, the
 * followed items and the panel are held weakly, so nothing here prolongs their lives.
 */
#include "dravik/view/ItemActionsMediator.h"

#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/ItemRequestEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemRenderer/ItemRendererEvent.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"

namespace dravik {

using platform::mvc::EventPtr;

ItemActionsMediator::ItemActionsMediator(platform::mvc::Injector& injector,
                                         std::shared_ptr<platform::display::DisplayObject> view)
    : Mediator(injector)
    , _userData(injector.getInstance<UserDataModel>())
    , _viewObject(view)
{
}

void ItemActionsMediator::addViewListener(const QString& type, std::function<void(const EventPtr&)> handler)
{
    auto view = _viewObject.lock();
    if (!view)
        return;
    const auto id = view->addEventListener(type, guarded(std::move(handler)));
    std::weak_ptr<platform::display::DisplayObject> weak = view;
    onTeardown([weak, type, id] {
        if (auto v = weak.lock())
            v->removeEventListener(type, id);
    });
}

// A foreign event type and a card event without an item both give null, so callers need a single
// check.
ItemVOPtr ItemActionsMediator::itemOf(const EventPtr& event)
{
    auto e = std::dynamic_pointer_cast<ItemRendererEvent>(event);
    return e ? e->itemVO : nullptr;
}

void ItemActionsMediator::listenToItemActions(std::function<void(const ItemVOPtr&)> likeShown)
{
    // Both heart events share this path and differ in the flag alone. The bus event goes out
    // before likeShown runs, and likeShown may be an empty function.
    auto like = [this, likeShown](const EventPtr& e, bool liked) {
        const ItemVOPtr item = itemOf(e);
        if (!item)
            return;
        dispatch(std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE, item, liked));
        // Not signed in: the like waits for the sign-in, and the heart stays as it was.
        if (_userData->isSignedIn() && likeShown)
            likeShown(item);
    };
    addViewListener(ItemRenderer::LIKE_BUTTON_TAPPED, [like](const EventPtr& e) { like(e, true); });
    addViewListener(ItemRenderer::DISLIKE_BUTTON_TAPPED, [like](const EventPtr& e) { like(e, false); });
    addViewListener(ItemRenderer::SHARE_BUTTON_TAPPED, [this](const EventPtr& e) {
        if (const ItemVOPtr item = itemOf(e))
            dispatch(std::make_shared<ShareEvent>(ShareEvent::ITEM_SHARE_TAPPED, item->id(), item->pictureURL(),
                                                  item->description()));
    });
    addViewListener(ItemRenderer::BUY_BUTTON_TAPPED, [this](const EventPtr& e) {
        if (const ItemVOPtr item = itemOf(e))
            dispatch(std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, item));
    });
}

// Writes into the shared item object, so the flag changes for whoever else holds the same item.
void ItemActionsMediator::markLiked(ItemVO& item) const
{
    if (_userData->isSignedIn())
        item.setLiked(_userData->isLiked(item.id()));
}

// Null passes through, neither marked nor remembered. The result is the caller's own reference, so
// the call can be nested in another one, but it must not outlive the argument.
const ItemVOPtr& ItemActionsMediator::followLikes(const ItemVOPtr& item)
{
    if (item) {
        markLiked(*item);
        _followed.push_back(item);
    }
    return item;
}

void ItemActionsMediator::refreshOnLikesList(std::function<void(const ItemVOPtr&)> refresh)
{
    addContextListener(UserDataModelEvent::USER_LIKES_UPDATE, [this, refresh](const EventPtr&) {
        // refresh must not call followLikes: appending to _followed would invalidate this loop.
        // Items that are gone are skipped, and one followed twice is refreshed twice.
        for (const auto& weak : _followed) {
            if (const auto item = weak.lock()) {
                markLiked(*item);
                refresh(item);
            }
        }
    });
}

void ItemActionsMediator::recordZoomPanels(const std::shared_ptr<NavigationAndScreensModel>& navigation)
{
    // Remembers the panel opened from this view, apart from navigation->zoom, which others can set
    // too. The shared pointer lets the three handlers below work on one slot; the weak one inside
    // it does not keep the panel alive.
    auto opened = std::make_shared<std::weak_ptr<ZoomPanel>>();
    addViewListener(ItemRenderer::ZOOM_PANEL_SHOWED, [navigation, opened](const EventPtr& e) {
        auto shown = std::dynamic_pointer_cast<ItemRendererEvent>(e);
        if (!shown || !shown->zoomPanel)
            return;
        *opened = shown->zoomPanel;
        navigation->zoom = shown->zoomPanel;
    });
    addViewListener(ItemRenderer::ZOOM_PANEL_CLOSED, [navigation, opened](const EventPtr&) {
        opened->reset();
        navigation->zoom.reset();
    });
    // If panel A was opened here and navigation->zoom has since come to hold panel B, the
    // comparison fails and B stays recorded, while A is still told to exit. With no panel open,
    // nothing happens.
    onTeardown([navigation, opened] {
        auto panel = opened->lock();
        if (!panel)
            return;
        // Its closing event finds no listener any more: the back key must not wait on a panel
        // that is already on its way out.
        if (navigation->zoom.lock().get() == static_cast<IZoomView*>(panel.get()))
            navigation->zoom.reset();
        panel->exitHandler();
    });
}

} // namespace dravik
