#pragma once

#include "dravik/controller/event/ContextEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IDeepLinkService;
class IPushService;
class IUserRestService;
class UserDataModel;

// Finishes a sign-in: the alert (not for the user found at start-up), the deep-link identity, the
// push tags of a verified user, and the user's details to the shop.
class LogInSuccessCommand : public platform::mvc::Command {
public:
    using EventType = ContextEvent;

    LogInSuccessCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent> event);
    void execute() override;

private:
    std::shared_ptr<ContextEvent> _event;
    std::shared_ptr<UserDataModel> _userDataModel;
    std::shared_ptr<IDeepLinkService> _deepLinkService;
    std::shared_ptr<IPushService> _pushService;
    std::shared_ptr<IUserRestService> _userRestService;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
