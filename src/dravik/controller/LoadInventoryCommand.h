#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IInventoryService;

// Asks for the category list. Its event, a ContextEvent, carries nothing it reads.
class LoadInventoryCommand : public platform::mvc::Command {
public:
    explicit LoadInventoryCommand(platform::mvc::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<IInventoryService> _inventoryService;
};

} // namespace dravik
