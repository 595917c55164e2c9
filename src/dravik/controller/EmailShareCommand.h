#pragma once

#include "dravik/controller/UserActionCommand.h"
#include "dravik/controller/event/ShareEvent.h"

namespace dravik {

class SharedItemModel;

// Shares the kept item by e-mail, or says that the device cannot send e-mail.
class EmailShareCommand : public UserActionCommand<ShareEvent> {
public:
    using UserActionCommand::UserActionCommand;
    void execute() override;

    // The message: the item's description and picture address are escaped, so the shop's texts
    // stay text in the mail.
    static QString body(const QString& intro, const SharedItemModel& item);
};

} // namespace dravik
