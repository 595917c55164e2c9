#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

namespace dravik {

// Acts on the notification that the initial-screen model replays at the first screen: a
// category, an item or the push pop-up. It reads the model's record, not the event.
class PushNotificationCommand : public platform::mvc::Command {
public:
    explicit PushNotificationCommand(platform::mvc::Injector& injector);
    void execute() override;

private:
    platform::mvc::Injector& _injector;
};

} // namespace dravik
