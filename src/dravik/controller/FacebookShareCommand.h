#pragma once

#include "dravik/controller/UserActionCommand.h"
#include "dravik/controller/event/ShareEvent.h"

namespace dravik {

// Shares the kept item on Facebook for a user with a Facebook id; any other user signs in with
// Facebook first, and the share waits for it.
class FacebookShareCommand : public UserActionCommand<ShareEvent> {
public:
    using UserActionCommand::UserActionCommand;
    void execute() override;
};

} // namespace dravik
