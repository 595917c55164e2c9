#pragma once

#include "dravik/controller/event/ContextEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class UserActionModel;

// A Facebook sign-in cancelled or failed drops the action that waited for it (a share, a like,
// the way back from the sign-in screen), so that it never runs on a later, unrelated alert.
class FacebookLoginAbandonedCommand : public platform::mvc::Command {
public:
    using EventType = ContextEvent;

    FacebookLoginAbandonedCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent> event);
    void execute() override;

private:
    std::shared_ptr<UserActionModel> _userAction;
};

} // namespace dravik
