#include "dravik/controller/LoadCollectionByIdCommand.h"

#include "dravik/model/InventoryModel.h"
#include "dravik/service/api/IInventoryService.h"

namespace dravik {

LoadCollectionByIdCommand::LoadCollectionByIdCommand(platform::mvc::Injector& injector, std::shared_ptr<InventoryEvent> event)
    : _event(std::move(event))
    , _inventoryModel(injector.getInstance<InventoryModel>())
    , _inventoryService(injector.getInstance<IInventoryService>())
{
}

void LoadCollectionByIdCommand::execute()
{
    _inventoryModel->clear();
    _inventoryModel->setCurrentCollection(_event->collectionId());
    _inventoryService->refreshItemList(0);
}

} // namespace dravik
