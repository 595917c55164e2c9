#include "dravik/controller/LoadFreshItemsList.h"

#include "dravik/model/InventoryModel.h"
#include "dravik/service/api/IInventoryService.h"

namespace dravik {

LoadFreshItemsList::LoadFreshItemsList(platform::mvc::Injector& injector, std::shared_ptr<InventoryEvent> event)
    : _event(std::move(event))
    , _inventoryModel(injector.getInstance<InventoryModel>())
    , _inventoryService(injector.getInstance<IInventoryService>())
{
}

void LoadFreshItemsList::execute()
{
    _inventoryModel->clear();
    _inventoryService->refreshItemList(0);
}

} // namespace dravik
