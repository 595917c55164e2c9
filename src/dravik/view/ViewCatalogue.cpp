/*
 * Runs the four group functions inside a static's initializer, so C++ fills the table once, even
 * with concurrent first calls.
 */
#include "dravik/view/ViewCatalogue.h"

namespace dravik {

const ViewCatalogue& ViewCatalogue::instance()
{
    static const ViewCatalogue catalogue = [] {
        ViewCatalogue c;
        addShellViews(c);
        addItemBrowsingViews(c);
        addHomeViews(c);
        addOrderViews(c);
        return c;
    }();
    return catalogue;
}

} // namespace dravik
