/*
 * Stores the categories before requesting the brands, so the model holds them when that request
 * starts.
 */
#include "dravik/controller/CategoriesLoadedCommand.h"

namespace dravik {

void CategoriesLoadedCommand::execute()
{
    _inventoryModel->setCategories(_event->categoriesList());
    inventoryService().loadBrands();
}

} // namespace dravik
