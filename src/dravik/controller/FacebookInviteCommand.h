#pragma once

#include "dravik/controller/event/ContextEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class ConfigModel;
class IFacebookService;

// Opens the Facebook invite dialog, signing in with Facebook first when needed.
class FacebookInviteCommand : public platform::mvc::Command {
public:
    using EventType = ContextEvent;

    FacebookInviteCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent> event);
    void execute() override;

private:
    std::shared_ptr<IFacebookService> _facebookService;
    std::shared_ptr<ConfigModel> _config;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
