#include "dravik/view/ViewCatalogue.h"

namespace dravik {

void addShellViews(ViewCatalogue& catalogue)
{
    (void)catalogue;
}

} // namespace dravik
