/*
 * Places items in a row or column with one algorithm, by turning width and height into a main and
 * a cross axis. layout works on real items: it sets percent and justified sizes, measures the
 * total, settles the room and then walks along the axis placing them. layoutIndexed instead
 * computes positions from an index and the typical item's size, so it needs just the items that
 * exist now. getVisibleIndicesAtScrollPosition uses the same step to tell which indices a scrolled
 * view needs, so the two must stay in agreement.
 */
#include "platform/ui/LinearLayout.h"

#include "platform/ui/LayoutData.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace li = layout_items;

// The settings and the room of a layout, seen along the axis (main) and across it (cross).
struct LinearLayout::Axes {
    // True when main means width and x; otherwise main means height and y.
    bool horizontal;
    double padStart, padEnd, padCrossStart, padCrossEnd;
    double typicalMain, typicalCross;
    bool justify;
    // Empty when the caller fixed no size, in which case the items decide it.
    std::optional<double> explicitMain, explicitCross;
    double minRoomMain, maxRoomMain, minRoomCross, maxRoomCross;
};

LinearLayout::Axes LinearLayout::axes(const ViewPortBounds& bounds) const
{
    const bool h = horizontal();
    const QSizeF typical = typicalItemSize();
    // The values fill the struct by position, so their order must match the order of the fields in
    // Axes.
    return {
        h,
        h ? _paddingLeft : _paddingTop,
        h ? _paddingRight : _paddingBottom,
        h ? _paddingTop : _paddingLeft,
        h ? _paddingBottom : _paddingRight,
        h ? typical.width() : typical.height(),
        h ? typical.height() : typical.width(),
        h ? _verticalAlign == VerticalAlign::Justify : _horizontalAlign == HorizontalAlign::Justify,
        h ? bounds.explicitWidth : bounds.explicitHeight,
        h ? bounds.explicitHeight : bounds.explicitWidth,
        h ? bounds.minWidth : bounds.minHeight,
        h ? bounds.maxWidth : bounds.maxHeight,
        h ? bounds.minHeight : bounds.minWidth,
        h ? bounds.maxHeight : bounds.maxWidth,
    };
}

// The content may be longer than the viewport along the axis, which leaves something to scroll;
// across the axis the two are equal.
LayoutResult LinearLayout::result(double roomMain, double roomCross, double measuredMain) const
{
    const bool h = horizontal();
    LayoutResult r;
    r.viewPortWidth = h ? roomMain : roomCross;
    r.viewPortHeight = h ? roomCross : roomMain;
    r.contentWidth = h ? std::max(roomMain, measuredMain) : roomCross;
    r.contentHeight = h ? roomCross : std::max(roomMain, measuredMain);
    return r;
}

LayoutResult LinearLayout::layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds)
{
    const Axes a = axes(bounds);
    const bool h = a.horizontal;

    // A null entry stands for a place without an object and takes the typical item's size.
    auto mainSize = [&](display::DisplayObject* o) { return o ? (h ? li::width(o) : li::height(o)) : a.typicalMain; };
    auto crossSize = [&](display::DisplayObject* o) { return o ? (h ? li::height(o) : li::width(o)) : a.typicalCross; };
    auto setMainSize = [&](display::DisplayObject* o, double size) { h ? li::setWidth(o, size) : li::setHeight(o, size); };
    auto setCrossSize = [&](display::DisplayObject* o, double size) { h ? li::setHeight(o, size) : li::setWidth(o, size); };
    // Turns the width and height percents into main and cross ones. Null items, and items whose
    // data is of another type, have no percents and count as fixed.
    auto percentsOf = [&](display::DisplayObject* o) {
        const auto* d = o ? dynamic_cast<const LinearLayoutData*>(li::data(o)) : nullptr;
        struct P {
            std::optional<double> main, cross;
        };
        if (!d)
            return P {};
        return h ? P { d->percentWidth(), d->percentHeight() } : P { d->percentHeight(), d->percentWidth() };
    };

    // Room across the axis: explicit, or else the largest item.
    const double crossRoomInner = a.explicitCross ? *a.explicitCross - a.padCrossStart - a.padCrossEnd : 0;
    // Without an explicit cross size the room depends on the largest item, so justifying waits
    // until the placing loop, and cross percents are not applied.
    if (a.explicitCross) {
        for (auto* item : items) {
            if (!item)
                continue;
            const auto p = percentsOf(item);
            // A negative size means leave the item alone. A percent goes before justify: with 200
            // of room and 10 of padding on both sides, 50 percent gives 90, while justify gives
            // 180.
            double size = -1;
            if (p.cross)
                size = crossRoomInner * std::clamp(*p.cross, 0.0, 100.0) / 100.0;
            else if (a.justify)
                size = crossRoomInner;
            if (size >= 0)
                setCrossSize(item, size);
        }
    }

    // Along the axis: fixed sizes first, then the percent items share what is left.
    double fixed = 0;
    double percentTotal = 0;
    int count = 0;
    for (auto* item : items) {
        ++count;
        const auto p = percentsOf(item);
        if (p.main)
            percentTotal += std::max(0.0, *p.main);
        else
            fixed += mainSize(item);
    }
    const double gaps = count > 1 ? _gap * (count - 1) : 0;
    // Percents need a known length to share. Without one, these items keep the size they have and
    // are measured like the rest.
    if (percentTotal > 0 && a.explicitMain) {
        const double remaining = std::max(0.0, *a.explicitMain - a.padStart - a.padEnd - gaps - fixed);
        // Percents adding up to more than 100 are scaled to fit, while a smaller total leaves room
        // unused. With 500 of room, no padding, one fixed item of 100 and two gaps of 10, 380
        // remains; percents of 150 and 50 are halved and give 285 and 95.
        const double scaleDown = percentTotal > 100 ? 100 / percentTotal : 1;
        for (auto* item : items) {
            const auto p = percentsOf(item);
            if (!item || !p.main)
                continue;
            setMainSize(item, remaining * std::max(0.0, *p.main) * scaleDown / 100.0);
        }
    }

    // Sizes are read again here because percent items were left out of the fixed sum and may just
    // have been resized.
    double content = 0;
    double maxCross = 0;
    for (auto* item : items) {
        content += mainSize(item);
        maxCross = std::max(maxCross, crossSize(item));
    }
    content += gaps;
    const double measuredMain = a.padStart + content + a.padEnd;
    const double measuredCross = a.padCrossStart + maxCross + a.padCrossEnd;
    const double roomMain = li::resolve(a.explicitMain, measuredMain, a.minRoomMain, a.maxRoomMain);
    const double roomCross = li::resolve(a.explicitCross, measuredCross, a.minRoomCross, a.maxRoomCross);

    // Alignment along the axis applies when the items leave room.
    const double start = a.padStart + std::max(0.0, roomMain - measuredMain) * mainShare();
    // Taken from the resolved room, so it holds with or without an explicit cross size.
    const double crossInner = roomCross - a.padCrossStart - a.padCrossEnd;

    double pos = start;
    for (auto* item : items) {
        const double size = mainSize(item);
        if (item) {
            // The room across is known only now, when it came from the items themselves.
            if (!a.explicitCross && a.justify)
                setCrossSize(item, crossInner);
            // An item larger than the room stays at the leading padding instead of moving to a
            // negative offset. With 100 of room, a centred item of 40 gets an offset of 30.
            const double cross = a.padCrossStart + std::max(0.0, crossInner - crossSize(item)) * crossShare();
            const double main = pos + (h ? bounds.x : bounds.y);
            if (h)
                li::moveTo(item, main, cross + bounds.y);
            else
                li::moveTo(item, cross + bounds.x, main);
        }
        // Null items advance the position too, so the items after them keep their places.
        pos += size + _gap;
    }

    return result(roomMain, roomCross, measuredMain);
}

// The part of the spare room put before the items: 0 at the start, 0.5 in the middle, 1 at the
// end. Values not tested for, Justify among them, give 0.
double LinearLayout::mainShare() const
{
    if (horizontal())
        return _horizontalAlign == HorizontalAlign::Center ? 0.5 : _horizontalAlign == HorizontalAlign::Right ? 1 : 0;
    return _verticalAlign == VerticalAlign::Middle ? 0.5 : _verticalAlign == VerticalAlign::Bottom ? 1 : 0;
}

// The same share across the axis, so the two alignments swap roles with the direction.
double LinearLayout::crossShare() const
{
    if (horizontal())
        return _verticalAlign == VerticalAlign::Middle ? 0.5 : _verticalAlign == VerticalAlign::Bottom ? 1 : 0;
    return _horizontalAlign == HorizontalAlign::Center ? 0.5 : _horizontalAlign == HorizontalAlign::Right ? 1 : 0;
}

LayoutResult LinearLayout::layoutIndexed(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds)
{
    // Every item exists: each takes its own size, so items of different sizes keep the gap.
    if (!useVirtualLayout() && int(items.size()) == itemCount)
        return ILayout::layoutIndexed(items, itemCount, bounds);
    const Axes a = axes(bounds);
    const bool h = a.horizontal;

    const int count = std::max(0, itemCount);
    // The length comes from the item count, not from the items given: 1000 items of 20 with a gap
    // of 2 measure 20000 + 1998 = 21998 before padding. This keeps the content length steady while
    // different items are shown.
    const double measuredMain = a.padStart + count * a.typicalMain + std::max(0, count - 1) * _gap + a.padEnd;
    double maxCross = a.typicalCross;
    // Existing items can widen the typical cross size but not shrink it.
    if (!a.explicitCross)
        for (const IndexedItem& i : items)
            maxCross = std::max(maxCross, h ? li::height(i.item) : li::width(i.item));
    const double measuredCross = a.padCrossStart + maxCross + a.padCrossEnd;
    const double roomMain = li::resolve(a.explicitMain, measuredMain, a.minRoomMain, a.maxRoomMain);
    const double roomCross = li::resolve(a.explicitCross, measuredCross, a.minRoomCross, a.maxRoomCross);
    const double crossInner = roomCross - a.padCrossStart - a.padCrossEnd;
    const double start = a.padStart + std::max(0.0, roomMain - measuredMain) * mainShare();

    for (const IndexedItem& i : items) {
        if (a.justify) {
            if (h)
                li::setHeight(i.item, crossInner);
            else
                li::setWidth(i.item, crossInner);
        }
        const double cross = a.padCrossStart
            + std::max(0.0, crossInner - (h ? li::height(i.item) : li::width(i.item))) * crossShare();
        // The position depends on the index alone. With items of 20 and a gap of 2, index 50 lies
        // 1100 after the start, even if none of its neighbours exist.
        const double main = start + i.index * (a.typicalMain + _gap);
        if (h)
            li::moveTo(i.item, bounds.x + main, bounds.y + cross);
        else
            li::moveTo(i.item, bounds.x + cross, bounds.y + main);
    }
    return result(roomMain, roomCross, measuredMain);
}

std::vector<int> LinearLayout::getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width,
                                                                 double height, int itemCount)
{
    const bool h = horizontal();
    const double step = (h ? typicalItemSize().width() : typicalItemSize().height()) + _gap;
    // Measured from the first item's start, so it is negative while the leading padding is still
    // in view; the clamp below then yields index 0.
    const double scroll = (h ? scrollX : scrollY) - (h ? _paddingLeft : _paddingTop);
    const double view = h ? width : height;
    std::vector<int> out;
    if (itemCount <= 0)
        return out;
    // Dividing by the step would be meaningless here, as when the typical size is still zero, so
    // just the first item is reported.
    if (step <= 0) {
        out.push_back(0);
        return out;
    }
    // With a step of 22, a scroll of 100 and a view of 200, the indices run from floor(4.5) = 4 to
    // ceil(13.6) = 14. The rounding up adds one item beyond the visible edge, and the clamps keep
    // both ends within the list.
    const int first = std::clamp(static_cast<int>(std::floor(scroll / step)), 0, itemCount - 1);
    const int last = std::clamp(static_cast<int>(std::ceil((scroll + view) / step)), first, itemCount - 1);
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

} // namespace platform::ui
