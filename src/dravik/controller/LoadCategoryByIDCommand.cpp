/*
 * Resets the inventory model, puts the event's categories on it, requests the items and then
 * records which page the offset falls on.
 */
#include "dravik/controller/LoadCategoryByIDCommand.h"

#include "dravik/util/JsonConvert.h"

#include <cmath>

namespace dravik {

void LoadCategoryByIDCommand::execute()
{
    _inventoryModel->clear();
    _inventoryModel->setCurrentCollection(QString());
    if (_event->data())
        _inventoryModel->setCurrentCategories(_event->data());
    const qint32 offset = JsonConvert::doubleToInt32(_event->offset());
    inventoryService().refreshItemList(offset);
    const double pageSize = config().inventoryPageItemsLimit();
    // Pages count from 1: with a limit of 20, offset 0 gives ceil(1 / 20) = 1 and offset 20 gives
    // ceil(21 / 20) = 2.
    _inventoryModel->setCurrentPage(qint32(std::ceil((double(offset) + 1) / pageSize)));
    _inventoryModel->setOffset(offset);
    _inventoryModel->setFirstPageOffset(offset);
}

} // namespace dravik
