/*
 * Hands the brand list carried by the event to the inventory model.
 */
#include "dravik/controller/BrandsLoadedCommand.h"

namespace dravik {

void BrandsLoadedCommand::execute()
{
    _inventoryModel->setBrands(_event->brandsList());
}

} // namespace dravik
