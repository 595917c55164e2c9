#include "dravik/view/ViewCatalogue.h"

namespace dravik {

void addOrderViews(ViewCatalogue& catalogue)
{
    (void)catalogue;
}

} // namespace dravik
