/*
 * Adds the item list and single item views to the catalogue's screens and the filter to its
 * popups, as factories, so that a view is built only when its factory is called.
 */
#include "dravik/view/ViewCatalogue.h"

#include "dravik/view/components/FilterScreen.h"
#include "dravik/view/components/ItemsScreen.h"
#include "dravik/view/components/specificitem/SpecificItemScreen.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

void addItemBrowsingViews(ViewCatalogue& catalogue)
{
    catalogue.screens[ScreensNames::CATEGORY_SCREEN] = [] { return std::make_shared<ItemsScreen>(); };
    catalogue.screens[ScreensNames::SPECIFIC_ITEM_SCREEN] = [] { return std::make_shared<SpecificItemScreen>(); };
    catalogue.popups[PopupNames::POPUP_FILTER] = [] { return std::make_shared<FilterScreen>(); };
}

} // namespace dravik
