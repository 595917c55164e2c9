#pragma once

#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/view/ViewMediator.h"
#include "dravik/view/components/controls/RootHeader.h"

namespace dravik {

// Gives the header the title of the screen on display, each time a screen is shown.
class RootHeaderMediator : public ViewMediator {
public:
    RootHeaderMediator(platform::mvc::Injector& injector, std::shared_ptr<RootHeader> view);
    void initialize() override;

private:
    QString titleOfCurrentScreen() const;

    std::shared_ptr<RootHeader> _view;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
    std::shared_ptr<ScreenHistoryModel> _history;
};

} // namespace dravik
