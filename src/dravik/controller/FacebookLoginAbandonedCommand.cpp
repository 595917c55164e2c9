/*
 * Clears the pending action in the shared user action model; the event itself is neither read nor
 * kept.
 */
#include "dravik/controller/FacebookLoginAbandonedCommand.h"

#include "dravik/model/UserActionModel.h"

namespace dravik {

FacebookLoginAbandonedCommand::FacebookLoginAbandonedCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent>)
    : _userAction(injector.getInstance<UserActionModel>())
{
}

void FacebookLoginAbandonedCommand::execute()
{
    _userAction->clearPopupCloseAction();
}

} // namespace dravik
