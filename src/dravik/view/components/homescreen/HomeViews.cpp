#include "dravik/view/ViewCatalogue.h"

namespace dravik {

void addHomeViews(ViewCatalogue& catalogue)
{
    (void)catalogue;
}

} // namespace dravik
