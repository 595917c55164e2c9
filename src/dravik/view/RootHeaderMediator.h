#pragma once

#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/ViewMediator.h"
#include "dravik/view/components/controls/RootHeader.h"

namespace dravik {

// Sets the header's title from each screen request.
class RootHeaderMediator : public ViewMediator {
public:
    RootHeaderMediator(platform::mvc::Injector& injector, std::shared_ptr<RootHeader> view);
    void initialize() override;

private:
    std::shared_ptr<RootHeader> _view;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
};

} // namespace dravik
