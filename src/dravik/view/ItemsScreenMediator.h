#pragma once

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/service/rest/RetryTimer.h"
#include "dravik/view/ItemActionsMediator.h"
#include "dravik/view/components/ItemsScreen.h"
#include "platform/animation/Animatable.h"

namespace dravik {

// Feeds the items screen from the inventory model, turns its wishes for further pages into page
// requests, keeps the item the user looks at in the screen history, and turns the cards' and
// tiles' actions into bus events.
//
// Per list it keeps at most one next-page and one previous-page request open, asks no further
// next page once one came back empty, and asks a failed page again with a growing wait while the
// screen is shown.
class ItemsScreenMediator : public ItemActionsMediator {
public:
    ItemsScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<ItemsScreen> view);
    ~ItemsScreenMediator() override;

    void initialize() override;

private:
    void listenToView();
    void listenToBus();
    void nextPage();
    void previousPage();
    void pageArrived(bool& outstanding);
    void pageTakenIn();
    void requestPage(int offset, bool next);
    void pageFailed(int offset);
    void resetPaging();
    void listUpdate();
    void previousPageAdded();
    void showRememberedItem();
    void setItemInfo(bool open);
    int pageSize() const;
    int offsetOfPageHolding(const ItemVOPtr& item) const;

    std::shared_ptr<ItemsScreen> _view;
    std::shared_ptr<InventoryModel> _inventory;
    std::shared_ptr<ConfigModel> _config;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
    std::shared_ptr<ScreenHistoryModel> _history;

    bool _nextOutstanding = false;
    bool _previousOutstanding = false;
    bool _endReached = false;
    // A previous page came back with no records: there is none before the list.
    bool _startReached = false;
    // The next page now arriving was put into the list (set within its arrival, read at its end).
    bool _pageTakenIn = false;
    bool _offlineShown = false;
    RetryBackoff _backoff;
    platform::animation::AnimationHandle _retry;
};

} // namespace dravik
