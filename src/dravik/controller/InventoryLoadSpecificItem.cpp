#include "dravik/controller/InventoryLoadSpecificItem.h"

#include "dravik/service/api/IInventoryService.h"

namespace dravik {

InventoryLoadSpecificItem::InventoryLoadSpecificItem(platform::mvc::Injector& injector, std::shared_ptr<InventoryEvent> event)
    : _event(std::move(event))
    , _inventoryService(injector.getInstance<IInventoryService>())
{
}

void InventoryLoadSpecificItem::execute()
{
    _inventoryService->loadSpecificItem(_event->itemId());
}

} // namespace dravik
