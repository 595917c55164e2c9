/*
 * Accepts the injector and event a command is built with, and keeps neither.
 */
#include "dravik/controller/ConfirmationSentCommand.h"

namespace dravik {

ConfirmationSentCommand::ConfirmationSentCommand(platform::mvc::Injector&, std::shared_ptr<ContextEvent>)
{
}

void ConfirmationSentCommand::execute()
{
}

} // namespace dravik
