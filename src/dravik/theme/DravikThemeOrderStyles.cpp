#include "dravik/theme/DravikTheme.h"

namespace dravik {

// Named styles of ordering, payment, account and sharing.
void DravikTheme::initializeOrderStyles()
{
}

} // namespace dravik
