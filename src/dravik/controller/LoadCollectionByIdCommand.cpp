/*
 * Clears the model before setting the collection, then requests its items from offset 0.
 */
#include "dravik/controller/LoadCollectionByIdCommand.h"

namespace dravik {

void LoadCollectionByIdCommand::execute()
{
    _inventoryModel->clear();
    _inventoryModel->setCurrentCollection(_event->collectionId());
    inventoryService().refreshItemList(0);
}

} // namespace dravik
