#pragma once

#include "platform/ui/Layout.h"

namespace platform::ui {

// Places each item by its AnchorLayoutData: edges, centres and percent sizes, against the group
// or against other items (which are placed first). Items without anchor data keep their place.
class AnchorLayout : public ILayout {
public:
    LayoutResult layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds) override;
    std::vector<int> getVisibleIndicesAtScrollPosition(double, double, double, double, int itemCount) override;
};

} // namespace platform::ui
