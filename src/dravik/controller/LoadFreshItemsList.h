#pragma once

#include "dravik/controller/event/InventoryEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class InventoryModel;
class IInventoryService;

// Starts the item list of the whole catalogue, the filter cleared.
class LoadFreshItemsList : public platform::mvc::Command {
public:
    using EventType = InventoryEvent;

    LoadFreshItemsList(platform::mvc::Injector& injector, std::shared_ptr<InventoryEvent> event);
    void execute() override;

private:
    std::shared_ptr<InventoryEvent> _event;
    std::shared_ptr<InventoryModel> _inventoryModel;
    std::shared_ptr<IInventoryService> _inventoryService;
};

} // namespace dravik
