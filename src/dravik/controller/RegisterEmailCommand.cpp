/*
 * Requests the e-mail pop-up on the bus taken at construction. The submit event is accepted but
 * not kept, so what it carries has no influence here.
 */
#include "dravik/controller/RegisterEmailCommand.h"

#include "dravik/controller/event/PopupEvent.h"
#include "dravik/view/consts/PopupNames.h"

namespace dravik {

RegisterEmailCommand::RegisterEmailCommand(platform::mvc::Injector& injector, std::shared_ptr<EmailSubmitEvent>)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void RegisterEmailCommand::execute()
{
    _bus->dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_EMAIL_REGISTER));
}

} // namespace dravik
