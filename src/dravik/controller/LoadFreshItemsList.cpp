/*
 * Clears the inventory model, then requests the items from offset 0.
 */
#include "dravik/controller/LoadFreshItemsList.h"

namespace dravik {

void LoadFreshItemsList::execute()
{
    _inventoryModel->clear();
    inventoryService().refreshItemList(0);
}

} // namespace dravik
