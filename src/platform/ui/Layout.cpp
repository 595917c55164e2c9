/*
 * Gives layouts a common way to measure and place items, whether they are controls or plain
 * display objects. Sizes and positions are in the parent's coordinates, with scale, pivot and
 * mirroring accounted for. Controls are validated before their size is read.
 */
#include "platform/ui/Layout.h"

#include "platform/ui/Control.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// Spreads the sparse items over a full list with null in the empty places and runs the ordinary
// layout. Indices out of range are dropped, and of two items with the same index the later one
// stays.
LayoutResult ILayout::layoutIndexed(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds)
{
    std::vector<display::DisplayObject*> all(static_cast<size_t>(std::max(0, itemCount)), nullptr);
    for (const IndexedItem& i : items)
        if (i.index >= 0 && i.index < itemCount)
            all[static_cast<size_t>(i.index)] = i.item;
    return layout(all, bounds);
}

} // namespace platform::ui

namespace platform::ui::layout_items {

double width(display::DisplayObject* item)
{
    if (auto* c = dynamic_cast<Control*>(item)) {
        c->validate();
        return c->scaledWidth();
    }
    return item->width();
}

double height(display::DisplayObject* item)
{
    if (auto* c = dynamic_cast<Control*>(item)) {
        c->validate();
        return c->scaledHeight();
    }
    return item->height();
}

void setWidth(display::DisplayObject* item, double w)
{
    w = std::max(0.0, w);
    if (auto* c = dynamic_cast<Control*>(item)) {
        // A width of 100 on the parent at scale 2 or -2 means an own width of 50. At scale 0 the
        // division is skipped.
        const double s = std::abs(c->scaleX());
        c->setWidth(s > 0 ? w / s : w);
        c->validate();
    } else {
        item->setWidth(w);
    }
}

void setHeight(display::DisplayObject* item, double h)
{
    h = std::max(0.0, h);
    if (auto* c = dynamic_cast<Control*>(item)) {
        const double s = std::abs(c->scaleY());
        c->setHeight(s > 0 ? h / s : h);
        c->validate();
    } else {
        item->setHeight(h);
    }
}

// An unmirrored item at x 50 with pivot 10 and scale 2 has its left edge at 30.
double left(display::DisplayObject* item)
{
    return item->x() - item->pivotX() * item->scaleX() + (item->scaleX() < 0 ? -width(item) : 0);
}

double top(display::DisplayObject* item)
{
    return item->y() - item->pivotY() * item->scaleY() + (item->scaleY() < 0 ? -height(item) : 0);
}

void moveTo(display::DisplayObject* item, double x, double y)
{
    // A mirrored item's own left edge is on the right of its bounds.
    const double mirrorX = item->scaleX() < 0 ? width(item) : 0;
    const double mirrorY = item->scaleY() < 0 ? height(item) : 0;
    // The inverse of left and top: an item 40 wide at scaleX -1 with pivot 0, moved to x 10, is
    // positioned at 50 and covers 10 to 50.
    item->setPosition(x + item->pivotX() * item->scaleX() + mirrorX, y + item->pivotY() * item->scaleY() + mirrorY);
}

const ILayoutData* data(display::DisplayObject* item)
{
    if (auto* c = dynamic_cast<Control*>(item))
        return c->layoutData().get();
    return nullptr;
}

bool participates(display::DisplayObject* item)
{
    return item != nullptr;
}

// An explicit value is returned as it is, even outside the limits. When min exceeds max, min wins:
// 50 measured with min 80 and max 60 gives 80.
double resolve(const std::optional<double>& explicitValue, double measured, double min, double max)
{
    if (explicitValue)
        return *explicitValue;
    return std::clamp(measured, min, std::max(min, max));
}

} // namespace platform::ui::layout_items
