#pragma once

#include "dravik/controller/event/CategoriesLoadedEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class InventoryModel;
class IInventoryService;

// Stores the loaded category list, then asks for the brands.
class CategoriesLoadedCommand : public platform::mvc::Command {
public:
    using EventType = CategoriesLoadedEvent;

    CategoriesLoadedCommand(platform::mvc::Injector& injector, std::shared_ptr<CategoriesLoadedEvent> event);
    void execute() override;

private:
    std::shared_ptr<CategoriesLoadedEvent> _event;
    std::shared_ptr<InventoryModel> _inventoryModel;
    std::shared_ptr<IInventoryService> _inventoryService;
};

} // namespace dravik
