#pragma once

#include "dravik/controller/event/ContextEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IFloxService;

// Refreshes the user from the backend and opens the e-mail sign-in pop-up.
class LoginCommand : public platform::mvc::Command {
public:
    using EventType = ContextEvent;

    LoginCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent> event);
    void execute() override;

private:
    std::shared_ptr<IFloxService> _floxService;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
