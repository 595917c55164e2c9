#pragma once

#include "dravik/controller/event/EmailSubmitEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IFloxService;

// Signs up or in with the e-mail, password and name that were typed in.
class SubmitEmailCommand : public platform::mvc::Command {
public:
    using EventType = EmailSubmitEvent;

    SubmitEmailCommand(platform::mvc::Injector& injector, std::shared_ptr<EmailSubmitEvent> event);
    void execute() override;

private:
    std::shared_ptr<EmailSubmitEvent> _event;
    std::shared_ptr<IFloxService> _floxService;
};

} // namespace dravik
