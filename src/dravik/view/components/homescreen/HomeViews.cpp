#include "dravik/view/ViewCatalogue.h"

#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

void addHomeViews(ViewCatalogue& catalogue)
{
    catalogue.screens[ScreensNames::HOME_SCREEN] = [] { return std::make_shared<HomeScreen>(); };
}

} // namespace dravik
