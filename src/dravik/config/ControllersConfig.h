#pragma once

#include "platform/mvc/CommandMap.h"
#include "platform/mvc/Injector.h"

namespace dravik {

// Maps every application event type to the command that runs for it. The mappings are made before
// any mediator exists, so a command runs before the mediators' handlers of the same event.
class ControllersConfig {
public:
    explicit ControllersConfig(platform::mvc::Injector& injector);
    void configure();

private:
    platform::mvc::CommandMap& _commandMap;
};

} // namespace dravik
