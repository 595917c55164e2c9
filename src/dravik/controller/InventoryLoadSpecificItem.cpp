/*
 * Forwards the event's item id to the inventory service.
 */
#include "dravik/controller/InventoryLoadSpecificItem.h"

namespace dravik {

void InventoryLoadSpecificItem::execute()
{
    inventoryService().loadSpecificItem(_event->itemId());
}

} // namespace dravik
