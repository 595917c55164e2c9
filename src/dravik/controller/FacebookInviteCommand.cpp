/*
 * Chooses between inviting at once and starting a sign-in, by whether a Facebook service exists
 * and is authenticated. The sign-in path just dispatches an event; this command does not queue the
 * invite to follow it.
 */
#include "dravik/controller/FacebookInviteCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/service/api/IFacebookService.h"

namespace dravik {

// The event is not kept, as nothing in it is read. The service pointer may be null, which
// execute() checks.
FacebookInviteCommand::FacebookInviteCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent>)
    : _facebookService(mappedService<IFacebookService>(injector))
    , _config(injector.getInstance<ConfigModel>())
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void FacebookInviteCommand::execute()
{
    if (_facebookService && _facebookService->isFacebookAuthenticated())
        _facebookService->sendInvite(_config->fbInviteTitle(), _config->fbInviteMessage());
    else
        _bus->dispatchEvent(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED,
                                                               QStringLiteral(""), QStringLiteral("")));
}

} // namespace dravik
