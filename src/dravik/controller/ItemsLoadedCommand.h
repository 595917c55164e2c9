#pragma once

#include "dravik/controller/event/ItemsLoadedEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class InventoryModel;
class ConfigModel;

// Stores a loaded page: the total of a first page, then the page as the new list, or appended or
// put in front of the list held.
class ItemsLoadedCommand : public platform::mvc::Command {
public:
    using EventType = ItemsLoadedEvent;

    ItemsLoadedCommand(platform::mvc::Injector& injector, std::shared_ptr<ItemsLoadedEvent> event);
    void execute() override;

private:
    std::shared_ptr<ItemsLoadedEvent> _event;
    std::shared_ptr<InventoryModel> _inventoryModel;
    std::shared_ptr<ConfigModel> _config;
};

} // namespace dravik
