#include "dravik/theme/DravikTheme.h"

namespace dravik {

// Named styles of item browsing.
void DravikTheme::initializeItemBrowsingStyles()
{
}

} // namespace dravik
