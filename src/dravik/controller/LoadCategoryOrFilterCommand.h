#pragma once

#include "dravik/controller/event/ShowScreenEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/EventDispatcher.h"

#include <memory>

namespace dravik {

class InventoryModel;

// Shows or clears the filter header for every screen request; one that carries a filter clears the
// inventory model, sets the filter on it and asks for its items.
class LoadCategoryOrFilterCommand : public platform::mvc::Command {
public:
    using EventType = ShowScreenEvent;

    LoadCategoryOrFilterCommand(platform::mvc::Injector& injector, std::shared_ptr<ShowScreenEvent> event);
    void execute() override;

private:
    std::shared_ptr<ShowScreenEvent> _event;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    std::shared_ptr<InventoryModel> _inventoryModel;
};

} // namespace dravik
