#pragma once

#include "dravik/controller/event/ContextEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// Nothing to do: the alert and pop-up layers answer the confirmation themselves.
class ConfirmationSentCommand : public platform::mvc::Command {
public:
    using EventType = ContextEvent;

    ConfirmationSentCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent> event);
    void execute() override;
};

} // namespace dravik
