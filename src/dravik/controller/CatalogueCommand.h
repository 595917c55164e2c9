#pragma once

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/service/api/IInventoryService.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// What the catalogue loading commands share: their event, the inventory model, and the bus, the
// settings and the catalogue client, taken from the injector when a command asks for them. A
// command runs once, inside the dispatch of its event, so the injector outlives it.
template <class Event>
class CatalogueCommand : public platform::mvc::Command {
public:
    using EventType = Event;

    CatalogueCommand(platform::mvc::Injector& injector, std::shared_ptr<Event> event)
        : _event(std::move(event))
        , _inventoryModel(injector.getInstance<InventoryModel>())
        , _injector(injector)
    {
    }

protected:
    platform::mvc::IEventDispatcher& bus() { return *_injector.getInstance<platform::mvc::IEventDispatcher>(); }
    ConfigModel& config() { return *_injector.getInstance<ConfigModel>(); }
    IInventoryService& inventoryService() { return *_injector.getInstance<IInventoryService>(); }

    std::shared_ptr<Event> _event;
    std::shared_ptr<InventoryModel> _inventoryModel;

private:
    platform::mvc::Injector& _injector;
};

} // namespace dravik
