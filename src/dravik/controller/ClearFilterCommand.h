#pragma once

#include "dravik/controller/event/FilterEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/EventDispatcher.h"

#include <memory>

namespace dravik {

class InventoryModel;

// Clears the item list and its filter and hides the filter header.
class ClearFilterCommand : public platform::mvc::Command {
public:
    using EventType = FilterEvent;

    ClearFilterCommand(platform::mvc::Injector& injector, std::shared_ptr<FilterEvent> event);
    void execute() override;

private:
    std::shared_ptr<FilterEvent> _event;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    std::shared_ptr<InventoryModel> _inventoryModel;
};

} // namespace dravik
