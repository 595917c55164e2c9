/*
 * Starts the request for the user's likes through the REST service; the triggering event carries
 * nothing this command reads.
 */
#include "dravik/controller/UserDataLoadCommand.h"

#include "dravik/service/api/IUserRestService.h"

namespace dravik {

UserDataLoadCommand::UserDataLoadCommand(platform::mvc::Injector& injector, std::shared_ptr<UserDataLoadEvent>)
    : _userRestService(injector.getInstance<IUserRestService>())
{
}

void UserDataLoadCommand::execute()
{
    _userRestService->loadLikes();
}

} // namespace dravik
