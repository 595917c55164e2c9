/*
 * Passes the configured permissions to the Facebook service to begin authentication, or dispatches
 * FB_NOT_SUPPORTED when the service is missing or reports no support. The outcome of the sign-in
 * is not handled here, since execute() starts it and reads no result.
 */
#include "dravik/controller/FacebookLoginCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/service/api/IFacebookService.h"

namespace dravik {

FacebookLoginCommand::FacebookLoginCommand(platform::mvc::Injector& injector, std::shared_ptr<EmailSubmitEvent>)
    : _facebookService(mappedService<IFacebookService>(injector))
    , _config(injector.getInstance<ConfigModel>())
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void FacebookLoginCommand::execute()
{
    if (_facebookService && _facebookService->isSupported())
        _facebookService->authenticateWithFacebook(_config->fbPermissions());
    else
        _bus->dispatchEvent(std::make_shared<ContextEvent>(ContextEvent::FB_NOT_SUPPORTED));
}

} // namespace dravik
