#pragma once

#include "dravik/controller/event/UserDataLoadEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IUserRestService;

// Asks the shop for the user's likes; the reply comes back as "USER_DATA_LIKES_LOAD_COMPLETE".
class UserDataLoadCommand : public platform::mvc::Command {
public:
    using EventType = UserDataLoadEvent;

    UserDataLoadCommand(platform::mvc::Injector& injector, std::shared_ptr<UserDataLoadEvent> event);
    void execute() override;

private:
    std::shared_ptr<IUserRestService> _userRestService;
};

} // namespace dravik
