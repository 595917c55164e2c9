/*
 * Extends the tiled layout's visible indices by the one before the lowest, so that one more item
 * is kept ready.
 */
#include "dravik/view/layouts/CustomTiledRowsLayout.h"

#include <algorithm>

namespace dravik {

std::vector<int> CustomTiledRowsLayout::getVisibleIndicesAtScrollPosition(double scrollX, double scrollY,
                                                                         double width, double height, int itemCount)
{
    std::vector<int> indices
        = TiledRowsLayout::getVisibleIndicesAtScrollPosition(scrollX, scrollY, width, height, itemCount);
    if (indices.empty())
        return indices;
    // Visible items 3 and 4 give 2, 3, 4; when item 0 is visible nothing is added.
    const int lowest = *std::min_element(indices.begin(), indices.end());
    if (lowest > 0)
        indices.insert(indices.begin(), lowest - 1);
    return indices;
}

} // namespace dravik
