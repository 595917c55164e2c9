#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>
#include <optional>

namespace platform::ui {

// Per-child data a layout reads. Every change bumps the revision, which the owning group notices
// before its next validation.
class ILayoutData {
public:
    virtual ~ILayoutData() = default;
    int revision() const { return _revision; }

protected:
    void changed() { ++_revision; }

private:
    int _revision = 0;
};

#define PARVEL_LAYOUT_FIELD(Type, getter, setter)                                                      \
public:                                                                                                \
    const Type& getter() const { return _##getter; }                                                   \
    void setter(const Type& value)                                                                     \
    {                                                                                                  \
        _##getter = value;                                                                             \
        changed();                                                                                     \
    }                                                                                                  \
                                                                                                       \
private:                                                                                               \
    Type _##getter {};

// Edges, centres and percent sizes for an anchor layout. An edge may be measured from another
// object of the same group instead of the group's edge (its near side: the left anchor's right
// edge, the top anchor's bottom edge, and so on).
class AnchorLayoutData : public ILayoutData {
    using Opt = std::optional<double>;
    using Anchor = std::weak_ptr<display::DisplayObject>;
    PARVEL_LAYOUT_FIELD(Opt, top, setTop)
    PARVEL_LAYOUT_FIELD(Opt, right, setRight)
    PARVEL_LAYOUT_FIELD(Opt, bottom, setBottom)
    PARVEL_LAYOUT_FIELD(Opt, left, setLeft)
    PARVEL_LAYOUT_FIELD(Opt, horizontalCenter, setHorizontalCenter)
    PARVEL_LAYOUT_FIELD(Opt, verticalCenter, setVerticalCenter)
    PARVEL_LAYOUT_FIELD(Opt, percentWidth, setPercentWidth)
    PARVEL_LAYOUT_FIELD(Opt, percentHeight, setPercentHeight)
    PARVEL_LAYOUT_FIELD(Anchor, topAnchorDisplayObject, setTopAnchorDisplayObject)
    PARVEL_LAYOUT_FIELD(Anchor, rightAnchorDisplayObject, setRightAnchorDisplayObject)
    PARVEL_LAYOUT_FIELD(Anchor, bottomAnchorDisplayObject, setBottomAnchorDisplayObject)
    PARVEL_LAYOUT_FIELD(Anchor, leftAnchorDisplayObject, setLeftAnchorDisplayObject)
    PARVEL_LAYOUT_FIELD(Anchor, horizontalCenterAnchorDisplayObject, setHorizontalCenterAnchorDisplayObject)
    PARVEL_LAYOUT_FIELD(Anchor, verticalCenterAnchorDisplayObject, setVerticalCenterAnchorDisplayObject)

public:
    AnchorLayoutData() = default;
    AnchorLayoutData(Opt top, Opt right, Opt bottom, Opt left)
        : _top(top)
        , _right(right)
        , _bottom(bottom)
        , _left(left)
    {
    }
};

// Percent sizes for a horizontal or vertical layout, of the room the fixed-size items leave.
class LinearLayoutData : public ILayoutData {
    using Opt = std::optional<double>;
    PARVEL_LAYOUT_FIELD(Opt, percentWidth, setPercentWidth)
    PARVEL_LAYOUT_FIELD(Opt, percentHeight, setPercentHeight)

public:
    LinearLayoutData() = default;
    LinearLayoutData(Opt percentWidth, Opt percentHeight)
        : _percentWidth(percentWidth)
        , _percentHeight(percentHeight)
    {
    }
};

using HorizontalLayoutData = LinearLayoutData;
using VerticalLayoutData = LinearLayoutData;

#undef PARVEL_LAYOUT_FIELD

} // namespace platform::ui
