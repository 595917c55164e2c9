#pragma once

#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/components/wishlist/WishListScreen.h"
#include "platform/mvc/Mediator.h"

namespace dravik {

// Shows the likes known at once, asks the server for them again, and turns the rows' buttons into
// buy, unlike and open requests.
class WishListScreenMediator : public platform::mvc::Mediator {
public:
    WishListScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<WishListScreen> view);
    void initialize() override;
    void destroy() override;

private:
    void onRow(const QString& type, std::function<void(const ItemVOPtr&)> handler);
    void showLikes() { _view->setupLikes(_userData->likes()); }

    std::shared_ptr<WishListScreen> _view;
    std::shared_ptr<UserDataModel> _userData;
    std::shared_ptr<ScreenHistoryModel> _history;
    platform::mvc::ListenerGroup _viewListeners;
};

} // namespace dravik
