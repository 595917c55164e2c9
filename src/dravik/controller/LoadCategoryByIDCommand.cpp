#include "dravik/controller/LoadCategoryByIDCommand.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/service/api/IInventoryService.h"
#include "dravik/util/JsonConvert.h"

#include <cmath>

namespace dravik {

LoadCategoryByIDCommand::LoadCategoryByIDCommand(platform::mvc::Injector& injector, std::shared_ptr<InventoryEvent> event)
    : _event(std::move(event))
    , _inventoryModel(injector.getInstance<InventoryModel>())
    , _inventoryService(injector.getInstance<IInventoryService>())
    , _config(injector.getInstance<ConfigModel>())
{
}

void LoadCategoryByIDCommand::execute()
{
    _inventoryModel->clear();
    _inventoryModel->setCurrentCollection(QString());
    if (_event->data())
        _inventoryModel->setCurrentCategories(_event->data());
    const qint32 offset = JsonConvert::doubleToInt32(_event->offset());
    _inventoryService->refreshItemList(offset);
    const double pageSize = _config->inventoryPageItemsLimit();
    _inventoryModel->setCurrentPage(qint32(std::ceil((double(offset) + 1) / pageSize)));
    _inventoryModel->setOffset(offset);
}

} // namespace dravik
