#pragma once

#include "dravik/controller/UserActionCommand.h"
#include "dravik/controller/event/ItemLikeChangeEvent.h"

namespace dravik {

// Likes or unlikes an item for a signed-in user: the shop, the wish list and the push tag follow.
// A user who is not signed in is asked to sign in first, and the like waits for it.
class ItemLikeChangeCommand : public UserActionCommand<ItemLikeChangeEvent> {
public:
    using UserActionCommand::UserActionCommand;
    void execute() override;

private:
    void updateLikes(const ItemVOPtr& item, bool liked);
};

} // namespace dravik
