#pragma once

#include "dravik/controller/event/InventoryEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IInventoryService;

// Asks for one item by its id.
class InventoryLoadSpecificItem : public platform::mvc::Command {
public:
    using EventType = InventoryEvent;

    InventoryLoadSpecificItem(platform::mvc::Injector& injector, std::shared_ptr<InventoryEvent> event);
    void execute() override;

private:
    std::shared_ptr<InventoryEvent> _event;
    std::shared_ptr<IInventoryService> _inventoryService;
};

} // namespace dravik
