/*
 * Keeps the submit event until execution, then passes its fields to the backend service. No
 * outcome of the registration is examined here.
 */
#include "dravik/controller/SubmitEmailCommand.h"

#include "dravik/service/api/IFloxService.h"

namespace dravik {

SubmitEmailCommand::SubmitEmailCommand(platform::mvc::Injector& injector, std::shared_ptr<EmailSubmitEvent> event)
    : _event(std::move(event))
    , _floxService(injector.getInstance<IFloxService>())
{
}

void SubmitEmailCommand::execute()
{
    _floxService->registerUserWithEmail(_event->email(), _event->password(), true, _event->name());
}

} // namespace dravik
