/*
 * Dispatches the verification alert on the bus taken at construction. The triggering event is
 * accepted but neither kept nor read.
 */
#include "dravik/controller/ShowVerificationCommand.h"

#include "dravik/controller/event/AlertEvent.h"

namespace dravik {

ShowVerificationCommand::ShowVerificationCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent>)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void ShowVerificationCommand::execute()
{
    _bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::SHOW_VERIFICATION));
}

} // namespace dravik
