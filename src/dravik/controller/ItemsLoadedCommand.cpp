#include "dravik/controller/ItemsLoadedCommand.h"

#include <algorithm>

namespace dravik {

void ItemsLoadedCommand::execute()
{
    if (_event->maxCount() > 0)
        _inventoryModel->setMaxItems(_event->maxCount());
    const bool further = _event->type() == ItemsLoadedEvent::NEXT_ITEMS_LOADED
        || _event->type() == ItemsLoadedEvent::PREV_ITEMS_LOADED;
    const ItemVOListPtr& held = _inventoryModel->items();
    const ItemVOListPtr& page = _event->itemsList();
    if (further && held && !held->isEmpty()) {
        if (!page || page->isEmpty())
            return;
        _inventoryModel->setPagesCount(_inventoryModel->pagesCount() + 1);
        if (_event->type() == ItemsLoadedEvent::NEXT_ITEMS_LOADED) {
            _inventoryModel->addItems(page);
            _inventoryModel->setOffset(_inventoryModel->offset() + qint32(config().inventoryPageItemsLimit()));
        } else {
            _inventoryModel->addItems(page, true);
            const qint32 pageSize = qint32(config().inventoryPageItemsLimit());
            _inventoryModel->setFirstPageOffset(std::max(0, _inventoryModel->firstPageOffset() - pageSize));
        }
        return;
    }
    // Set to nothing first, so the list's screens start again from an empty list.
    _inventoryModel->setItems(nullptr);
    _inventoryModel->setItems(page);
}

} // namespace dravik
