#pragma once

#include "platform/ui/Layout.h"

namespace platform::ui {

// Items one after another along an axis, with a gap, padding and alignment on both axes
// (justify stretches across). LinearLayoutData gives percent sizes: along the axis, of the room
// the other items leave; across it, of the room inside the padding.
class LinearLayout : public PaddedLayout {
public:
    enum class Direction { Horizontal, Vertical };

    explicit LinearLayout(Direction direction)
        : _direction(direction)
    {
    }

    double gap() const { return _gap; }
    void setGap(double value) { set(_gap, value); }
    HorizontalAlign horizontalAlign() const { return _horizontalAlign; }
    VerticalAlign verticalAlign() const { return _verticalAlign; }
    void setHorizontalAlign(HorizontalAlign a) { set(_horizontalAlign, a); }
    void setVerticalAlign(VerticalAlign a) { set(_verticalAlign, a); }

    LayoutResult layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds) override;
    std::vector<int> getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width, double height,
                                                       int itemCount) override;
    // In a virtual layout every place has the typical item's size along the axis.
    LayoutResult layoutIndexed(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds) override;

private:
    struct Axes;
    Axes axes(const ViewPortBounds& bounds) const;
    // The viewport and the content of items that take measuredMain along the axis.
    LayoutResult result(double roomMain, double roomCross, double measuredMain) const;
    double mainShare() const;
    double crossShare() const;
    bool horizontal() const { return _direction == Direction::Horizontal; }

    Direction _direction;
    double _gap = 0;
    HorizontalAlign _horizontalAlign = HorizontalAlign::Left;
    VerticalAlign _verticalAlign = VerticalAlign::Top;
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout()
        : LinearLayout(Direction::Horizontal)
    {
    }
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout()
        : LinearLayout(Direction::Vertical)
    {
    }
};

} // namespace platform::ui
