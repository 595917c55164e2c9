#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IFacebookService;
class IFloxService;
class InitialScreenModel;

// Shows the first screen, then starts Facebook, mail and the backend: two seconds later, or at
// once when the first screen came more than eight seconds after launch.
class InitSecondaryServicesCommand : public platform::mvc::Command {
public:
    static constexpr double DELAY_SECONDS = 2.0;
    static constexpr double LATE_START_SECONDS = 8.0;

    explicit InitSecondaryServicesCommand(platform::mvc::Injector& injector);
    void execute() override;

private:
    static void startSecondaryServices(IFloxService& floxService, IFacebookService* facebookService);

    std::shared_ptr<InitialScreenModel> _initialScreenModel;
    std::shared_ptr<IFloxService> _floxService;
    std::shared_ptr<IFacebookService> _facebookService;
};

} // namespace dravik
