/*
 * Accepts the injector and the event without keeping either, and executing it changes nothing.
 */
#include "dravik/controller/RegistrationCompleteCommand.h"

namespace dravik {

RegistrationCompleteCommand::RegistrationCompleteCommand(platform::mvc::Injector&, std::shared_ptr<ContextEvent>)
{
}

void RegistrationCompleteCommand::execute()
{
}

} // namespace dravik
