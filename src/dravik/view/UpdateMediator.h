#pragma once

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InitialScreenModel.h"
#include "dravik/view/ViewMediator.h"
#include "dravik/view/components/PushAlertPopup.h"
#include "dravik/view/components/UpdateScreen.h"

namespace dravik {

// The optional update prompt: "Yes Please!" closes it and then opens the update, "No Thanks!"
// only closes it.
class UpdateMediator : public ViewMediator {
public:
    UpdateMediator(platform::mvc::Injector& injector, std::shared_ptr<UpdateScreen> view);
    void initialize() override;

private:
    std::shared_ptr<UpdateScreen> _view;
    std::shared_ptr<ConfigModel> _config;
};

// The forced update prompt: "Update" opens the update each time; the prompt stays.
class ForceUpdateMediator : public ViewMediator {
public:
    ForceUpdateMediator(platform::mvc::Injector& injector, std::shared_ptr<ForceUpdateScreen> view);
    void initialize() override;

private:
    std::shared_ptr<ForceUpdateScreen> _view;
    std::shared_ptr<ConfigModel> _config;
};

// Fills the push alert from the notification being acted on.
class PushInfoPopupMediator : public ViewMediator {
public:
    PushInfoPopupMediator(platform::mvc::Injector& injector, std::shared_ptr<PushAlertPopup> view);
    void initialize() override;

private:
    std::shared_ptr<PushAlertPopup> _view;
    std::shared_ptr<InitialScreenModel> _initialScreen;
};

} // namespace dravik
