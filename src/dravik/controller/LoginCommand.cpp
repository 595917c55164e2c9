/*
 * Asks the backend service to update the user data, then requests the pop-up without looking at a
 * result of that update. The event handed to the constructor is not kept.
 */
#include "dravik/controller/LoginCommand.h"

#include "dravik/controller/event/PopupEvent.h"
#include "dravik/service/api/IFloxService.h"
#include "dravik/view/consts/PopupNames.h"

namespace dravik {

LoginCommand::LoginCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent>)
    : _floxService(injector.getInstance<IFloxService>())
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void LoginCommand::execute()
{
    _floxService->updateUserData();
    _bus->dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_EMAIL_REGISTER));
}

} // namespace dravik
