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
        // Past either end of the catalogue: nothing changes.
        if (_event->received() == 0)
            return;
        _inventoryModel->setPagesCount(_inventoryModel->pagesCount() + 1);
        // The offsets move first, also past a page whose records were all disabled, so that an ask
        // the screen makes while it takes in the page names the page after this one.
        const qint32 pageSize = qint32(config().inventoryPageItemsLimit());
        const bool next = _event->type() == ItemsLoadedEvent::NEXT_ITEMS_LOADED;
        if (next)
            _inventoryModel->setOffset(_inventoryModel->offset() + pageSize);
        else
            _inventoryModel->setFirstPageOffset(std::max(0, _inventoryModel->firstPageOffset() - pageSize));
        if (page && !page->isEmpty())
            _inventoryModel->addItems(page, !next);
        return;
    }
    // Set to nothing first, so the list's screens start again from an empty list.
    _inventoryModel->setItems(nullptr);
    _inventoryModel->setItems(page);
}

} // namespace dravik
