#include "dravik/theme/DravikTheme.h"

namespace dravik {

// Named styles of the navigation shell and the shared controls.
void DravikTheme::initializeShellStyles()
{
}

} // namespace dravik
