#pragma once

#include "platform/display/DisplayObject.h"

#include <QSizeF>

#include <limits>
#include <optional>
#include <vector>

namespace platform::ui {

class ILayoutData;

enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom, Justify };

// The room a layout gets: a fixed size or bounds to measure within, and the scroll position
// (for virtual layouts).
struct ViewPortBounds {
    double x = 0;
    double y = 0;
    double scrollX = 0;
    double scrollY = 0;
    std::optional<double> explicitWidth;
    std::optional<double> explicitHeight;
    double minWidth = 0;
    double minHeight = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    double maxHeight = std::numeric_limits<double>::infinity();
};

struct LayoutResult {
    double contentX = 0;
    double contentY = 0;
    double contentWidth = 0;
    double contentHeight = 0;
    double viewPortWidth = 0;
    double viewPortHeight = 0;
};

// Places the items of a group. In a virtual layout an item may be null: it is not shown, and
// the typical item's size stands in for it.
class ILayout {
public:
    virtual ~ILayout() = default;

    virtual LayoutResult layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds) = 0;

    // A virtual layout of itemCount places of which only these items exist, each at its index.
    // Layouts that can place an item from its index alone do it without touching the others.
    struct IndexedItem {
        int index;
        display::DisplayObject* item;
    };
    virtual LayoutResult layoutIndexed(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds);

    // -- virtual layout
    bool useVirtualLayout() const { return _useVirtualLayout; }
    void setUseVirtualLayout(bool value) { set(_useVirtualLayout, value); }
    QSizeF typicalItemSize() const { return _typicalItemSize; }
    void setTypicalItemSize(const QSizeF& size)
    {
        if (size == _typicalItemSize)
            return;
        _typicalItemSize = size;
        changed();
    }
    // The indices of the items that a viewport of this size at this scroll position shows.
    virtual std::vector<int> getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width,
                                                               double height, int itemCount) = 0;

    // Bumped on every change of a setting, so owners lay out again.
    int revision() const { return _revision; }

protected:
    void changed() { ++_revision; }
    template <class T> void set(T& field, const T& value)
    {
        field = value;
        changed();
    }

private:
    bool _useVirtualLayout = false;
    QSizeF _typicalItemSize;
    int _revision = 0;
};

// A layout with room kept free inside its bounds on each side.
class PaddedLayout : public ILayout {
public:
    double paddingTop() const { return _paddingTop; }
    double paddingRight() const { return _paddingRight; }
    double paddingBottom() const { return _paddingBottom; }
    double paddingLeft() const { return _paddingLeft; }
    void setPaddingTop(double v) { set(_paddingTop, v); }
    void setPaddingRight(double v) { set(_paddingRight, v); }
    void setPaddingBottom(double v) { set(_paddingBottom, v); }
    void setPaddingLeft(double v) { set(_paddingLeft, v); }
    void setPadding(double all)
    {
        _paddingTop = _paddingRight = _paddingBottom = _paddingLeft = all;
        changed();
    }

protected:
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
};

// Helpers shared by the layouts: sizes on the parent, including scale, with controls validated.
namespace layout_items {
double width(display::DisplayObject* item);
double height(display::DisplayObject* item);
// Sets the size on the parent (a control gets its own size divided by its scale).
void setWidth(display::DisplayObject* item, double width);
void setHeight(display::DisplayObject* item, double height);
// Moves the item so that its visual top-left corner lands on (x, y), whatever its pivot.
void moveTo(display::DisplayObject* item, double x, double y);
double left(display::DisplayObject* item);
double top(display::DisplayObject* item);
const ILayoutData* data(display::DisplayObject* item);
// False for the empty places of a virtual layout.
bool participates(display::DisplayObject* item);
double resolve(const std::optional<double>& explicitValue, double measured, double min, double max);
} // namespace layout_items

} // namespace platform::ui
