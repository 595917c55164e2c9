#include "dravik/view/ViewCatalogue.h"

namespace dravik {

void addItemBrowsingViews(ViewCatalogue& catalogue)
{
    (void)catalogue;
}

} // namespace dravik
