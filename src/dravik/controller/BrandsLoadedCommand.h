#pragma once

#include "dravik/controller/event/BrandsLoadedEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class InventoryModel;

// Stores the loaded brand list.
class BrandsLoadedCommand : public platform::mvc::Command {
public:
    using EventType = BrandsLoadedEvent;

    BrandsLoadedCommand(platform::mvc::Injector& injector, std::shared_ptr<BrandsLoadedEvent> event);
    void execute() override;

private:
    std::shared_ptr<BrandsLoadedEvent> _event;
    std::shared_ptr<InventoryModel> _inventoryModel;
};

} // namespace dravik
