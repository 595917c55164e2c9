/*
 * Takes the context and the event bus from the injector, which must be able to supply both, then
 * passes four config classes to the context.
 */
#include "dravik/config/BootstrapConfig.h"

#include "dravik/config/ControllersConfig.h"
#include "dravik/config/MediatorsConfig.h"
#include "dravik/config/ModelsConfig.h"
#include "dravik/config/ServicesConfig.h"
#include "dravik/controller/event/ContextEvent.h"

namespace dravik {

BootstrapConfig::BootstrapConfig(platform::mvc::Injector& injector)
    : _context(injector.getInstance<platform::mvc::Context>())
    , _eventDispatcher(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void BootstrapConfig::configure()
{
    _context->configure<ModelsConfig>();
    _context->configure<ServicesConfig>();
    _context->configure<ControllersConfig>();
    _context->configure<MediatorsConfig>();
    // ControllersConfig maps StartUpCommand to this event, so the dispatch has to come after its
    // rows are in.
    _eventDispatcher->dispatchEvent(std::make_shared<ContextEvent>(ContextEvent::MVC_INIT_COMPLETE));
}

} // namespace dravik
