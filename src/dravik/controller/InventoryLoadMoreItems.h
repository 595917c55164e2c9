#pragma once

#include "dravik/controller/event/InventoryEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class InventoryModel;
class IInventoryService;

// Puts a carried item list into the model, then asks for the page at the event's offset.
class InventoryLoadMoreItems : public platform::mvc::Command {
public:
    using EventType = InventoryEvent;

    InventoryLoadMoreItems(platform::mvc::Injector& injector, std::shared_ptr<InventoryEvent> event);
    void execute() override;

private:
    std::shared_ptr<InventoryEvent> _event;
    std::shared_ptr<InventoryModel> _inventoryModel;
    std::shared_ptr<IInventoryService> _inventoryService;
};

} // namespace dravik
