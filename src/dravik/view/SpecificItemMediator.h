#pragma once

#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/view/ItemActionsMediator.h"
#include "dravik/view/components/specificitem/SpecificItemScreen.h"

namespace dravik {

// Fills the single-item screen from the newest history entry, replaces it with an item that the
// catalogue delivers, leads back when a card's close button is pressed, and turns likes, shares
// and buys into bus events. It records an open zoom panel, so the back key closes it first.
class SpecificItemMediator : public ItemActionsMediator {
public:
    SpecificItemMediator(platform::mvc::Injector& injector, std::shared_ptr<SpecificItemScreen> view);

    void initialize() override;

private:
    std::shared_ptr<SpecificItemScreen> _view;
    std::shared_ptr<ScreenHistoryModel> _history;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
};

} // namespace dravik
