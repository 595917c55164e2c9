#pragma once

#include "platform/ui/Layout.h"

namespace platform::ui {

// Items one after another along an axis, with a gap, padding and alignment on both axes
// (justify stretches across). LinearLayoutData gives percent sizes: along the axis, of the room
// the other items leave; across it, of the room inside the padding.
class LinearLayout : public ILayout {
public:
    enum class Direction { Horizontal, Vertical };

    explicit LinearLayout(Direction direction)
        : _direction(direction)
    {
    }

    double gap() const { return _gap; }
    void setGap(double value) { set(_gap, value); }
    double paddingTop() const { return _paddingTop; }
    double paddingRight() const { return _paddingRight; }
    double paddingBottom() const { return _paddingBottom; }
    double paddingLeft() const { return _paddingLeft; }
    void setPaddingTop(double v) { set(_paddingTop, v); }
    void setPaddingRight(double v) { set(_paddingRight, v); }
    void setPaddingBottom(double v) { set(_paddingBottom, v); }
    void setPaddingLeft(double v) { set(_paddingLeft, v); }
    void setPadding(double all);
    HorizontalAlign horizontalAlign() const { return _horizontalAlign; }
    VerticalAlign verticalAlign() const { return _verticalAlign; }
    void setHorizontalAlign(HorizontalAlign a)
    {
        _horizontalAlign = a;
        changed();
    }
    void setVerticalAlign(VerticalAlign a)
    {
        _verticalAlign = a;
        changed();
    }

    LayoutResult layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds) override;
    std::vector<int> getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width, double height,
                                                       int itemCount) override;
    // Every place has the typical item's size along the axis.
    LayoutResult layoutIndexed(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds) override;

private:
    double mainShare() const;
    double crossShare() const;
    void set(double& field, double value)
    {
        field = value;
        changed();
    }
    bool horizontal() const { return _direction == Direction::Horizontal; }

    Direction _direction;
    double _gap = 0;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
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
