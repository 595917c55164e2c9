/*
 * Takes the inventory service from the injector at construction and asks it for the categories
 * when executed.
 */
#include "dravik/controller/LoadInventoryCommand.h"

#include "dravik/service/api/IInventoryService.h"

namespace dravik {

LoadInventoryCommand::LoadInventoryCommand(platform::mvc::Injector& injector)
    : _inventoryService(injector.getInstance<IInventoryService>())
{
}

void LoadInventoryCommand::execute()
{
    _inventoryService->loadCategories();
}

} // namespace dravik
