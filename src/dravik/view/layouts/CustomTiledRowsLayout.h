#pragma once

#include "platform/ui/TiledLayout.h"

namespace dravik {

// Tiled rows that also keep the item just before the first visible one, so the card a swipe back
// turns to already exists.
class CustomTiledRowsLayout : public platform::ui::TiledRowsLayout {
public:
    std::vector<int> getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width, double height,
                                                       int itemCount) override;
};

} // namespace dravik
