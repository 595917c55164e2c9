/*
 * Declares a command that is created with a context event but stores only the event bus, so the
 * alert it requests is the same whatever the event's type.
 */
#pragma once

#include "dravik/controller/event/ContextEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// Asks the user to confirm the e-mail address.
class ShowVerificationCommand : public platform::mvc::Command {
public:
    using EventType = ContextEvent;

    ShowVerificationCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent> event);
    void execute() override;

private:
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
