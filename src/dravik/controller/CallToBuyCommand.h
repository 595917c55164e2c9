#pragma once

#include "dravik/controller/UserActionCommand.h"
#include "dravik/controller/event/ItemRequestEvent.h"

namespace dravik {

// Opens the order screen for an item, for a signed-in user with a verified address. Signed out,
// the buy waits for the sign-in; unverified, the address is checked again and nothing opens.
class CallToBuyCommand : public UserActionCommand<ItemRequestEvent> {
public:
    using UserActionCommand::UserActionCommand;
    void execute() override;
};

} // namespace dravik
