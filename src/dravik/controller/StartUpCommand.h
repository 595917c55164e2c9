#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IInventoryService;
class IPushService;
class IUserRestService;

// The application's own start: push set-up, then the brand list and the home page, which load
// side by side. The first screen waits for the home page.
class StartUpCommand : public platform::mvc::Command {
public:
    explicit StartUpCommand(platform::mvc::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<IPushService> _pushService;
    std::shared_ptr<IInventoryService> _inventoryService;
    std::shared_ptr<IUserRestService> _userRestService;
};

} // namespace dravik
