/*
 * Fills a view catalogue with makers for the home, news, FAQ and wish list screens, keyed by
 * screen name.
 */
#include "dravik/view/ViewCatalogue.h"

#include "dravik/view/components/faqScreen/FAQScreen.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/newsScreen/NewsScreen.h"
#include "dravik/view/components/wishlist/WishListScreen.h"
#include "dravik/view/components/wishlist/WishListSingleItemScreen.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

// Makes no screen itself: the lambdas capture nothing, and each call to one returns a newly built
// screen, held by the returned pointer.
void addHomeViews(ViewCatalogue& catalogue)
{
    // Assigned by key, so a maker already stored under the same name is replaced.
    catalogue.screens[ScreensNames::HOME_SCREEN] = [] { return std::make_shared<HomeScreen>(); };
    catalogue.screens[ScreensNames::NEWS_SCREEN] = [] { return std::make_shared<NewsScreen>(); };
    catalogue.screens[ScreensNames::FAQ_SCREEN] = [] { return std::make_shared<FAQScreen>(); };
    catalogue.screens[ScreensNames::WISH_LIST_SCREEN] = [] { return std::make_shared<WishListScreen>(); };
    catalogue.screens[ScreensNames::WISH_LIST_SINGLE_ITEM_SCREEN]
        = [] { return std::make_shared<WishListSingleItemScreen>(); };
}

} // namespace dravik
