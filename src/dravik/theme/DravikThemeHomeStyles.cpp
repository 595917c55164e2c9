#include "dravik/theme/DravikTheme.h"

namespace dravik {

// Named styles of the home and content screens.
void DravikTheme::initializeHomeStyles()
{
}

} // namespace dravik
