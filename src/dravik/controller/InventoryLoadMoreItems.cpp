#include "dravik/controller/InventoryLoadMoreItems.h"

#include "dravik/util/JsonConvert.h"

namespace dravik {

void InventoryLoadMoreItems::execute()
{
    if (_event->items())
        _inventoryModel->setItems(_event->items());
    const qint32 offset = JsonConvert::doubleToInt32(_event->offset());
    // A first page may be asked for further on (a list reopened from the history): the list's
    // offset starts there, so the next page follows the one shown.
    if (!_inventoryModel->items())
        _inventoryModel->setOffset(offset);
    inventoryService().refreshItemList(offset);
}

} // namespace dravik
