#include "dravik/controller/ClearFilterCommand.h"

#include "dravik/model/InventoryModel.h"

namespace dravik {

ClearFilterCommand::ClearFilterCommand(platform::mvc::Injector& injector, std::shared_ptr<FilterEvent> event)
    : _event(std::move(event))
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
    , _inventoryModel(injector.getInstance<InventoryModel>())
{
}

void ClearFilterCommand::execute()
{
    _inventoryModel->clear();
    _bus->dispatchEvent(std::make_shared<FilterEvent>(FilterEvent::HIDE_HEADER));
}

} // namespace dravik
