#pragma once

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InitialScreenModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/view/ViewMediator.h"
#include "dravik/view/components/AlertRoot.h"

namespace dravik {

// Turns the app's message events into alerts, each counted as a screen view, keeps the pop-up
// flag, and runs the action that waited for a sign-in when the alert that answers it closes.
class AlertMediator : public ViewMediator {
public:
    AlertMediator(platform::mvc::Injector& injector, std::shared_ptr<AlertRoot> view);
    void initialize() override;

private:
    void show(const QString& kind, const QString& screenView, const QString& message, const QString& title = {});

    std::shared_ptr<AlertRoot> _view;
    std::shared_ptr<ConfigModel> _config;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
    std::shared_ptr<InitialScreenModel> _initialScreen;
    std::shared_ptr<UserActionModel> _userAction;
};

} // namespace dravik
