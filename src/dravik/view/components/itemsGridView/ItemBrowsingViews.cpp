#include "dravik/view/ViewCatalogue.h"

#include "dravik/view/components/FilterScreen.h"
#include "dravik/view/consts/PopupNames.h"

namespace dravik {

void addItemBrowsingViews(ViewCatalogue& catalogue)
{
    catalogue.popups[PopupNames::POPUP_FILTER] = [] { return std::make_shared<FilterScreen>(); };
}

} // namespace dravik
