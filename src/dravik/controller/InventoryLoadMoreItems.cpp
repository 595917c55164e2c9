#include "dravik/controller/InventoryLoadMoreItems.h"

#include "dravik/util/JsonConvert.h"

#include <algorithm>

namespace dravik {

void InventoryLoadMoreItems::execute()
{
    if (_event->items())
        _inventoryModel->setItems(_event->items());
    qint32 offset = JsonConvert::doubleToInt32(_event->offset());
    if (!_inventoryModel->items()) {
        // A first page may be asked for further on (a list reopened from the history): the list's
        // offset starts there, so the next page follows the one shown.
        _inventoryModel->setOffset(offset);
        _inventoryModel->setFirstPageOffset(offset);
    } else if (offset < _inventoryModel->offset()) {
        // The page before is asked for as the offset of the last page less a page; that lies
        // inside a list that did not start at 0. The page wanted is the one before the first held.
        const qint32 first = _inventoryModel->firstPageOffset();
        if (first <= 0)
            return;
        offset = std::max(0, first - qint32(config().inventoryPageItemsLimit()));
    }
    inventoryService().refreshItemList(offset);
}

} // namespace dravik
