#include "dravik/controller/CategoriesLoadedCommand.h"

#include "dravik/model/InventoryModel.h"
#include "dravik/service/api/IInventoryService.h"

namespace dravik {

CategoriesLoadedCommand::CategoriesLoadedCommand(platform::mvc::Injector& injector, std::shared_ptr<CategoriesLoadedEvent> event)
    : _event(std::move(event))
    , _inventoryModel(injector.getInstance<InventoryModel>())
    , _inventoryService(injector.getInstance<IInventoryService>())
{
}

void CategoriesLoadedCommand::execute()
{
    _inventoryModel->setCategories(_event->categoriesList());
    _inventoryService->loadBrands();
}

} // namespace dravik
