#pragma once

#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/view/ItemActionsMediator.h"
#include "dravik/view/components/wishlist/WishListSingleItemScreen.h"

namespace dravik {

// Shows the liked item the wish list asked for, and turns the card's close, like, unlike, share
// and buy into bus events. The zoom panel the card opens is kept in the navigation state, so the
// back key closes it before it walks back.
class WishListSingleItemScreenMediator : public ItemActionsMediator {
public:
    WishListSingleItemScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<WishListSingleItemScreen> view);
    void initialize() override;

private:
    std::shared_ptr<WishListSingleItemScreen> _view;
    std::shared_ptr<ScreenHistoryModel> _history;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
};

} // namespace dravik
