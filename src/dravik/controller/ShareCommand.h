#pragma once

#include "dravik/controller/UserActionCommand.h"
#include "dravik/controller/event/ShareEvent.h"

namespace dravik {

// Keeps the item to share and opens the share pop-up.
class ShareCommand : public UserActionCommand<ShareEvent> {
public:
    using UserActionCommand::UserActionCommand;
    void execute() override;
};

} // namespace dravik
