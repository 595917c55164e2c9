/*
 * Declares a command that is created with a submit event but stores only the event bus, so
 * executing it depends on nothing from the event.
 */
#pragma once

#include "dravik/controller/event/EmailSubmitEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// Opens the e-mail sign-in pop-up.
class RegisterEmailCommand : public platform::mvc::Command {
public:
    using EventType = EmailSubmitEvent;

    RegisterEmailCommand(platform::mvc::Injector& injector, std::shared_ptr<EmailSubmitEvent> event);
    void execute() override;

private:
    // Shared with the injector's other users of the bus.
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
