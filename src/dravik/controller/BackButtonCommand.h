#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

namespace dravik {

// The back key: nothing during a card payment; otherwise it closes the pop-up or alert, on Android
// the zoom view or the side menu, leaves the application from the home screen on Android, closes
// the item details, or steps back through the screen history, the first of these that applies.
class BackButtonCommand : public platform::mvc::Command {
public:
    explicit BackButtonCommand(platform::mvc::Injector& injector);
    void execute() override;

private:
    platform::mvc::Injector& _injector;
};

} // namespace dravik
