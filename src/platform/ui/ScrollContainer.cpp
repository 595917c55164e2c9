/*
 * Sends child calls on to the viewport and either has a layout place those children or measures
 * them where they stand. Calls that change the children or the layout invalidate it directly.
 * Changes made on a child itself are found by checkForChanges, which compares the children with
 * the signature that the last layoutViewPort stored. Scroller::draw calls layoutViewPort,
 * sometimes twice in one pass.
 */
#include "platform/ui/ScrollContainer.h"

#include "platform/ui/LayoutData.h"

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

ScrollContainer::ScrollContainer() = default;

void ScrollContainer::setLayout(std::shared_ptr<ILayout> layout)
{
    _layout = std::move(layout);
    // Forgetting the old revision keeps a new layout with the same revision number from passing as
    // already applied.
    _layoutRevision = -1;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

display::DisplayObjectPtr ScrollContainer::addChild(const display::DisplayObjectPtr& child)
{
    invalidate(INVALIDATION_FLAG_LAYOUT);
    return viewPort().addChild(child);
}

display::DisplayObjectPtr ScrollContainer::addChildAt(const display::DisplayObjectPtr& child, int index)
{
    invalidate(INVALIDATION_FLAG_LAYOUT);
    return viewPort().addChildAt(child, index);
}

display::DisplayObjectPtr ScrollContainer::removeChild(const display::DisplayObjectPtr& child, bool dispose)
{
    invalidate(INVALIDATION_FLAG_LAYOUT);
    return viewPort().removeChild(child, dispose);
}

void ScrollContainer::removeChildren(bool dispose)
{
    invalidate(INVALIDATION_FLAG_LAYOUT);
    viewPort().removeChildren(dispose);
}

int ScrollContainer::numChildren() const
{
    return viewPortPtr()->numChildren();
}

display::DisplayObjectPtr ScrollContainer::getChildAt(int index) const
{
    return viewPortPtr()->getChildAt(index);
}

int ScrollContainer::getChildIndex(const display::DisplayObject* child) const
{
    return viewPortPtr()->getChildIndex(child);
}

// Six numbers per child, in child order. Positions are left out, so a layout moving the children
// does not count as a change; -1 stands for a child without layout data.
std::vector<double> ScrollContainer::signature()
{
    std::vector<double> s;
    for (const auto& c : viewPort().children()) {
        const ILayoutData* d = li::data(c.get());
        s.insert(s.end(), { c->scaleX(), c->scaleY(), li::width(c.get()), li::height(c.get()), c->visible() ? 1.0 : 0.0,
                              d ? static_cast<double>(d->revision()) : -1.0 });
    }
    return s;
}

void ScrollContainer::checkForChanges()
{
    if (_layout && _layout->revision() != _layoutRevision)
        invalidate(INVALIDATION_FLAG_LAYOUT);
    // The cheap test comes first, which spares building the signature when a redraw is already
    // due.
    if (!isInvalid() && signature() != _lastSignature)
        invalidate(INVALIDATION_FLAG_LAYOUT);
}

LayoutResult ScrollContainer::layoutViewPort(const ViewPortBounds& bounds)
{
    std::vector<display::DisplayObject*> items;
    for (const auto& c : viewPort().children())
        items.push_back(c.get());
    LayoutResult r;
    if (_layout) {
        // The content may grow beyond the viewport along the axes it scrolls on; a container
        // scrolling on both (by default) keeps its content as wide as itself unless told "on".
        const bool vFree = verticalScrollPolicy() != ScrollPolicy::Off;
        const bool hFree = horizontalScrollPolicy() == ScrollPolicy::On
            || (horizontalScrollPolicy() == ScrollPolicy::Auto && !vFree);
        // A copy, because the original bounds still decide the viewport's size below. With both
        // policies Auto and a fixed 300 by 200, the layout sees width 300 and an open height, so a
        // column may grow to 900 and scroll.
        ViewPortBounds content = bounds;
        if (hFree) {
            content.explicitWidth.reset();
            content.maxWidth = std::numeric_limits<double>::infinity();
        }
        if (vFree) {
            content.explicitHeight.reset();
            content.maxHeight = std::numeric_limits<double>::infinity();
        }
        r = _layout->layout(items, content);
        r.contentWidth = std::max(r.contentWidth, r.viewPortWidth);
        r.contentHeight = std::max(r.contentHeight, r.viewPortHeight);
    } else {
        // Without a layout the content reaches to the furthest right and bottom edges: a child at
        // 50 with width 100 makes it 150 wide.
        for (auto* item : items) {
            r.contentWidth = std::max(r.contentWidth, li::left(item) + li::width(item));
            r.contentHeight = std::max(r.contentHeight, li::top(item) + li::height(item));
        }
    }
    r.viewPortWidth = li::resolve(bounds.explicitWidth, r.contentWidth, bounds.minWidth, bounds.maxWidth);
    r.viewPortHeight = li::resolve(bounds.explicitHeight, r.contentHeight, bounds.minHeight, bounds.maxHeight);
    if (_layout)
        _layoutRevision = _layout->revision();
    // Taken after the layout, which may resize children; an earlier signature would differ at the
    // next check and cause another layout.
    _lastSignature = signature();
    return r;
}

} // namespace platform::ui
