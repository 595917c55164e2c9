/*
 * Lays out items in three stages: estimate the room they need, place them by their anchors, then
 * measure the extent they reach. The estimate settles the room that percent sizes, far edges and
 * centres refer to. Placement runs in repeated passes over a pending list, because an item can be
 * solved only once the items it is anchored to have their final position and size. The final
 * extent gives the content size, and also the viewport size on an axis without an explicit one.
 */
#include "platform/ui/AnchorLayout.h"

#include "platform/logging/Log.h"
#include "platform/ui/LayoutData.h"

#include <algorithm>
#include <set>

namespace platform::ui {

namespace li = layout_items;

namespace {

// Null both for an item without layout data and for one whose data is of another kind; such items
// are measured but not moved.
const AnchorLayoutData* anchorData(display::DisplayObject* item)
{
    return dynamic_cast<const AnchorLayoutData*>(li::data(item));
}

// The anchors of an item that are other items of the same layout.
std::vector<display::DisplayObject*> anchorsOf(const AnchorLayoutData& d)
{
    std::vector<display::DisplayObject*> out;
    for (const auto* a : { &d.topAnchorDisplayObject(), &d.rightAnchorDisplayObject(), &d.bottomAnchorDisplayObject(),
             &d.leftAnchorDisplayObject(), &d.horizontalCenterAnchorDisplayObject(),
             &d.verticalCenterAnchorDisplayObject() }) {
        if (auto p = a->lock())
            out.push_back(p.get());
    }
    return out;
}

} // namespace

LayoutResult AnchorLayout::layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds)
{
    // Measure first when the group has no size of its own: what the items need with their offsets.
    double needW = 0;
    double needH = 0;
    for (auto* item : items) {
        if (!li::participates(item))
            continue;
        const AnchorLayoutData* d = anchorData(item);
        if (!d) {
            needW = std::max(needW, li::left(item) + li::width(item));
            needH = std::max(needH, li::top(item) + li::height(item));
            continue;
        }
        // A percent size depends on the room still being computed, so it counts as zero here.
        const double w = d->percentWidth() ? 0 : li::width(item);
        const double h = d->percentHeight() ? 0 : li::height(item);
        // An item 100 wide with left 10 and right 20 needs 130.
        needW = std::max(needW, d->left().value_or(0) + w + d->right().value_or(0) + std::abs(d->horizontalCenter().value_or(0)));
        needH = std::max(needH, d->top().value_or(0) + h + d->bottom().value_or(0) + std::abs(d->verticalCenter().value_or(0)));
    }
    const double roomW = li::resolve(bounds.explicitWidth, needW, bounds.minWidth, bounds.maxWidth);
    const double roomH = li::resolve(bounds.explicitHeight, needH, bounds.minHeight, bounds.maxHeight);

    // In child order, so that items anchored in a loop are placed in the order of the children.
    std::vector<display::DisplayObject*> pending;
    // Items without anchor data never become pending, so nothing waits for them and their current
    // place serves as an anchor at once.
    for (auto* item : items)
        if (li::participates(item) && anchorData(item))
            pending.push_back(item);
    std::set<display::DisplayObject*> inLayout(items.begin(), items.end());
    const auto isPending = [&](display::DisplayObject* o) {
        return std::find(pending.begin(), pending.end(), o) != pending.end();
    };

    auto place = [&](display::DisplayObject* item) {
        const AnchorLayoutData& d = *anchorData(item);
        // An anchor that has expired or lies outside this layout yields null, and the group's own
        // edge or centre is used instead.
        auto lockIn = [&](const std::weak_ptr<display::DisplayObject>& w) -> display::DisplayObject* {
            auto p = w.lock();
            return p && inLayout.count(p.get()) ? p.get() : nullptr;
        };
        // Sizes first: percent sizes, then stretching between two edges.
        if (d.percentWidth())
            li::setWidth(item, roomW * std::clamp(*d.percentWidth(), 0.0, 100.0) / 100.0);
        // Percentages are clamped to 0 to 100, so 150 fills the room and no more.
        if (d.percentHeight())
            li::setHeight(item, roomH * std::clamp(*d.percentHeight(), 0.0, 100.0) / 100.0);

        // Solves one axis and returns the start position, or nothing when no edge or centre is
        // set. Near edges win over the centre, and so do far edges.
        auto solve = [&](bool horizontal) {
            const double room = horizontal ? roomW : roomH;
            const auto& nearV = horizontal ? d.left() : d.top();
            const auto& farV = horizontal ? d.right() : d.bottom();
            const auto& centerV = horizontal ? d.horizontalCenter() : d.verticalCenter();
            display::DisplayObject* nearA = lockIn(horizontal ? d.leftAnchorDisplayObject() : d.topAnchorDisplayObject());
            display::DisplayObject* farA = lockIn(horizontal ? d.rightAnchorDisplayObject() : d.bottomAnchorDisplayObject());
            display::DisplayObject* centerA = lockIn(horizontal ? d.horizontalCenterAnchorDisplayObject()
                                                                : d.verticalCenterAnchorDisplayObject());
            auto startOf = [&](display::DisplayObject* o) { return horizontal ? li::left(o) : li::top(o); };
            auto sizeOf = [&](display::DisplayObject* o) { return horizontal ? li::width(o) : li::height(o); };
            // The near side is measured from the anchor's far end: an anchor at 50 with width 40
            // gives base 90, and left 10 then starts the item at 100.
            const double nearBase = nearA ? startOf(nearA) + sizeOf(nearA) : 0;
            const double farBase = farA ? startOf(farA) : room;
            std::optional<double> start;
            // Both edges fix the size and replace a percent size set above. In a room of 300, left
            // 10 and right 20 give a width of 270.
            if (nearV && farV) {
                const double size = farBase - *farV - (nearBase + *nearV);
                if (horizontal)
                    li::setWidth(item, size);
                else
                    li::setHeight(item, size);
                start = nearBase + *nearV;
            } else if (nearV) {
                start = nearBase + *nearV;
            } else if (farV) {
                start = farBase - *farV - sizeOf(item);
            } else if (centerV) {
                // In a room of 300, an item 100 wide with offset 10 starts at 150 + 10 - 50 = 110.
                const double centerBase = centerA ? startOf(centerA) + sizeOf(centerA) / 2 : room / 2;
                start = centerBase + *centerV - sizeOf(item) / 2;
            }
            return start;
        };
        const auto x = solve(true);
        const auto y = solve(false);
        // An axis without a constraint keeps the item's present coordinate.
        li::moveTo(item, x ? *x : li::left(item), y ? *y : li::top(item));
    };

    // Items anchored to other items wait until those are placed; a cycle is placed as it stands.
    while (!pending.empty()) {
        bool progressed = false;
        // Items placed earlier in a pass already count for later ones, so a chain in child order
        // resolves in one pass, while the reverse order takes a pass for each link. erase()
        // returns the next iterator, so only the other branch advances.
        for (auto it = pending.begin(); it != pending.end();) {
            bool ready = true;
            // An item anchored to itself is not made to wait, as it could never become ready.
            for (auto* a : anchorsOf(*anchorData(*it)))
                if (a != *it && isPending(a))
                    ready = false;
            if (ready) {
                place(*it);
                it = pending.erase(it);
                progressed = true;
            } else {
                ++it;
            }
        }
        // A pass that places nothing would repeat forever. What remains, the cycle and whatever
        // waits on it, is placed using the anchors' current geometry, and the cleared list ends
        // the loop.
        if (!progressed) {
            logging::Log::getLogger().warn(QStringLiteral("Anchor layout: items anchored to each other in a cycle"));
            for (auto* item : pending)
                place(item);
            pending.clear();
        }
    }

    LayoutResult r;
    r.viewPortWidth = roomW;
    r.viewPortHeight = roomH;
    double maxX = 0;
    double maxY = 0;
    for (auto* item : items) {
        if (!li::participates(item))
            continue;
        maxX = std::max(maxX, li::left(item) + li::width(item));
        maxY = std::max(maxY, li::top(item) + li::height(item));
    }
    // The content is at least as large as the room, and grows when an item reaches past it.
    r.contentWidth = std::max(roomW, maxX);
    r.contentHeight = std::max(roomH, maxY);
    // Measured without a size of its own, the group takes in items stacked under or beside other
    // items, which the first measure (each item on its own) cannot see.
    if (!bounds.explicitWidth)
        r.viewPortWidth = li::resolve(std::nullopt, r.contentWidth, bounds.minWidth, bounds.maxWidth);
    if (!bounds.explicitHeight)
        r.viewPortHeight = li::resolve(std::nullopt, r.contentHeight, bounds.minHeight, bounds.maxHeight);
    return r;
}

// Scroll position plays no part here, so each index is returned. A negative count gives an empty
// list, as the clamp keeps it from becoming a huge size.
std::vector<int> AnchorLayout::getVisibleIndicesAtScrollPosition(double, double, double, double, int itemCount)
{
    std::vector<int> all(static_cast<size_t>(std::max(0, itemCount)));
    for (int i = 0; i < itemCount; ++i)
        all[static_cast<size_t>(i)] = i;
    return all;
}

} // namespace platform::ui
