#pragma once

#include "dravik/controller/event/ContextEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// Mapped to a report the backend never gives, so it has nothing to do.
class RegistrationCompleteCommand : public platform::mvc::Command {
public:
    using EventType = ContextEvent;

    RegistrationCompleteCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent> event);
    void execute() override;
};

} // namespace dravik
