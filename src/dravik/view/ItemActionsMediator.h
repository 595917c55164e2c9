#pragma once

#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/model/vo/ItemVO.h"
#include "platform/display/DisplayObject.h"
#include "platform/mvc/Mediator.h"

#include <functional>
#include <memory>
#include <vector>

namespace dravik {

// The part every mediator of a screen of item cards shares: listeners on its view that end with
// it, and the cards' like, unlike, share and buy turned into bus events. An event that carries no
// item (a card still waiting for its item) is ignored.
class ItemActionsMediator : public platform::mvc::Mediator {
public:
    ItemActionsMediator(platform::mvc::Injector& injector, std::shared_ptr<platform::display::DisplayObject> view);

protected:
    void addViewListener(const QString& type, std::function<void(const platform::mvc::EventPtr&)> handler);
    // Like and unlike (then, for a signed-in user, likeShown with the item), share and buy.
    void listenToItemActions(std::function<void(const ItemVOPtr&)> likeShown);
    // Keeps the zoom panel a card opens in the navigation state, so the back key closes it, and
    // closes one still open when the view goes.
    void recordZoomPanels(const std::shared_ptr<NavigationAndScreensModel>& navigation);
    // The item a card or tile event carries, or none.
    static ItemVOPtr itemOf(const platform::mvc::EventPtr& event);
    // Sets the item's liked flag from the user's likes before it is shown: an item that came
    // alone (a link, a push) or from the likes list carries no liked flag of the user's. Signed
    // out, the flag stays as it came. Remembered, it is marked again when a new likes list comes.
    const ItemVOPtr& followLikes(const ItemVOPtr& item);
    // After a new likes list has marked the followed items again, hands each to refresh.
    void refreshOnLikesList(std::function<void(const ItemVOPtr&)> refresh);

    std::shared_ptr<UserDataModel> _userData;

private:
    void markLiked(ItemVO& item) const;

    std::weak_ptr<platform::display::DisplayObject> _viewObject;
    std::vector<std::weak_ptr<ItemVO>> _followed;
};

} // namespace dravik
