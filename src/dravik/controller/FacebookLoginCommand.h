#pragma once

#include "dravik/controller/event/EmailSubmitEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class ConfigModel;
class IFacebookService;

// Starts the Facebook sign-in, or reports that the device has no Facebook.
class FacebookLoginCommand : public platform::mvc::Command {
public:
    using EventType = EmailSubmitEvent;

    FacebookLoginCommand(platform::mvc::Injector& injector, std::shared_ptr<EmailSubmitEvent> event);
    void execute() override;

private:
    std::shared_ptr<IFacebookService> _facebookService;
    std::shared_ptr<ConfigModel> _config;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
