#include "platform/ui/LinearLayout.h"

#include "platform/ui/LayoutData.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace li = layout_items;

LayoutResult LinearLayout::layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds)
{
    const bool h = horizontal();
    const double padStart = h ? _paddingLeft : _paddingTop;
    const double padEnd = h ? _paddingRight : _paddingBottom;
    const double padCrossStart = h ? _paddingTop : _paddingLeft;
    const double padCrossEnd = h ? _paddingBottom : _paddingRight;
    const std::optional<double> explicitMain = h ? bounds.explicitWidth : bounds.explicitHeight;
    const std::optional<double> explicitCross = h ? bounds.explicitHeight : bounds.explicitWidth;
    const double typicalMain = h ? typicalItemSize().width() : typicalItemSize().height();
    const double typicalCross = h ? typicalItemSize().height() : typicalItemSize().width();
    const bool justify = h ? _verticalAlign == VerticalAlign::Justify : _horizontalAlign == HorizontalAlign::Justify;

    auto mainSize = [&](display::DisplayObject* o) { return o ? (h ? li::width(o) : li::height(o)) : typicalMain; };
    auto crossSize = [&](display::DisplayObject* o) { return o ? (h ? li::height(o) : li::width(o)) : typicalCross; };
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
    const double crossRoomInner = explicitCross ? *explicitCross - padCrossStart - padCrossEnd : 0;
    if (explicitCross) {
        for (auto* item : items) {
            if (!item)
                continue;
            const auto p = percentsOf(item);
            double size = -1;
            if (p.cross)
                size = crossRoomInner * std::clamp(*p.cross, 0.0, 100.0) / 100.0;
            else if (justify)
                size = crossRoomInner;
            if (size >= 0) {
                if (h)
                    li::setHeight(item, size);
                else
                    li::setWidth(item, size);
            }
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
    if (percentTotal > 0 && explicitMain) {
        const double remaining = std::max(0.0, *explicitMain - padStart - padEnd - gaps - fixed);
        const double scaleDown = percentTotal > 100 ? 100 / percentTotal : 1;
        for (auto* item : items) {
            const auto p = percentsOf(item);
            if (!item || !p.main)
                continue;
            const double size = remaining * std::max(0.0, *p.main) * scaleDown / 100.0;
            if (h)
                li::setWidth(item, size);
            else
                li::setHeight(item, size);
        }
    }

    double content = 0;
    double maxCross = 0;
    for (auto* item : items) {
        content += mainSize(item);
        maxCross = std::max(maxCross, crossSize(item));
    }
    content += gaps;
    const double measuredMain = padStart + content + padEnd;
    const double measuredCross = padCrossStart + maxCross + padCrossEnd;
    const double minMain = h ? bounds.minWidth : bounds.minHeight;
    const double maxMain = h ? bounds.maxWidth : bounds.maxHeight;
    const double minCross = h ? bounds.minHeight : bounds.minWidth;
    const double maxCrossB = h ? bounds.maxHeight : bounds.maxWidth;
    const double roomMain = li::resolve(explicitMain, measuredMain, minMain, maxMain);
    const double roomCross = li::resolve(explicitCross, measuredCross, minCross, maxCrossB);

    // Alignment along the axis applies when the items leave room.
    const double start = padStart + std::max(0.0, roomMain - measuredMain) * mainShare();
    const double crossInner = roomCross - padCrossStart - padCrossEnd;

    double pos = start;
    for (auto* item : items) {
        const double size = mainSize(item);
        if (item) {
            if (!explicitCross && justify) {
                if (h)
                    li::setHeight(item, crossInner);
                else
                    li::setWidth(item, crossInner);
            }
            const double cross = padCrossStart + std::max(0.0, crossInner - crossSize(item)) * crossShare();
            const double main = pos + (h ? bounds.x : bounds.y);
            if (h)
                li::moveTo(item, main, cross + bounds.y);
            else
                li::moveTo(item, cross + bounds.x, main);
        }
        pos += size + _gap;
    }

    LayoutResult r;
    r.viewPortWidth = h ? roomMain : roomCross;
    r.viewPortHeight = h ? roomCross : roomMain;
    r.contentWidth = h ? std::max(roomMain, measuredMain) : roomCross;
    r.contentHeight = h ? roomCross : std::max(roomMain, measuredMain);
    return r;
}

double LinearLayout::mainShare() const
{
    if (horizontal())
        return _horizontalAlign == HorizontalAlign::Center ? 0.5 : _horizontalAlign == HorizontalAlign::Right ? 1 : 0;
    return _verticalAlign == VerticalAlign::Middle ? 0.5 : _verticalAlign == VerticalAlign::Bottom ? 1 : 0;
}

double LinearLayout::crossShare() const
{
    if (horizontal())
        return _verticalAlign == VerticalAlign::Middle ? 0.5 : _verticalAlign == VerticalAlign::Bottom ? 1 : 0;
    return _horizontalAlign == HorizontalAlign::Center ? 0.5 : _horizontalAlign == HorizontalAlign::Right ? 1 : 0;
}

LayoutResult LinearLayout::layoutIndexed(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds)
{
    const bool h = horizontal();
    const double padStart = h ? _paddingLeft : _paddingTop;
    const double padEnd = h ? _paddingRight : _paddingBottom;
    const double padCrossStart = h ? _paddingTop : _paddingLeft;
    const double padCrossEnd = h ? _paddingBottom : _paddingRight;
    const double typicalMain = h ? typicalItemSize().width() : typicalItemSize().height();
    const double typicalCross = h ? typicalItemSize().height() : typicalItemSize().width();
    const bool justify = h ? _verticalAlign == VerticalAlign::Justify : _horizontalAlign == HorizontalAlign::Justify;
    const std::optional<double> explicitMain = h ? bounds.explicitWidth : bounds.explicitHeight;
    const std::optional<double> explicitCross = h ? bounds.explicitHeight : bounds.explicitWidth;

    const int count = std::max(0, itemCount);
    const double measuredMain = padStart + count * typicalMain + std::max(0, count - 1) * _gap + padEnd;
    double maxCross = typicalCross;
    if (!explicitCross)
        for (const IndexedItem& i : items)
            maxCross = std::max(maxCross, h ? li::height(i.item) : li::width(i.item));
    const double measuredCross = padCrossStart + maxCross + padCrossEnd;
    const double roomMain = li::resolve(explicitMain, measuredMain, h ? bounds.minWidth : bounds.minHeight,
                                        h ? bounds.maxWidth : bounds.maxHeight);
    const double roomCross = li::resolve(explicitCross, measuredCross, h ? bounds.minHeight : bounds.minWidth,
                                         h ? bounds.maxHeight : bounds.maxWidth);
    const double crossInner = roomCross - padCrossStart - padCrossEnd;
    const double start = padStart + std::max(0.0, roomMain - measuredMain) * mainShare();

    for (const IndexedItem& i : items) {
        if (justify) {
            if (h)
                li::setHeight(i.item, crossInner);
            else
                li::setWidth(i.item, crossInner);
        }
        const double cross = padCrossStart
            + std::max(0.0, crossInner - (h ? li::height(i.item) : li::width(i.item))) * crossShare();
        const double main = start + i.index * (typicalMain + _gap);
        if (h)
            li::moveTo(i.item, bounds.x + main, bounds.y + cross);
        else
            li::moveTo(i.item, bounds.x + cross, bounds.y + main);
    }
    LayoutResult r;
    r.viewPortWidth = h ? roomMain : roomCross;
    r.viewPortHeight = h ? roomCross : roomMain;
    r.contentWidth = h ? std::max(roomMain, measuredMain) : roomCross;
    r.contentHeight = h ? roomCross : std::max(roomMain, measuredMain);
    return r;
}

std::vector<int> LinearLayout::getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width,
                                                                 double height, int itemCount)
{
    const bool h = horizontal();
    const double step = (h ? typicalItemSize().width() : typicalItemSize().height()) + _gap;
    const double scroll = (h ? scrollX : scrollY) - (h ? _paddingLeft : _paddingTop);
    const double view = h ? width : height;
    std::vector<int> out;
    if (itemCount <= 0)
        return out;
    if (step <= 0) {
        out.push_back(0);
        return out;
    }
    const int first = std::clamp(static_cast<int>(std::floor(scroll / step)), 0, itemCount - 1);
    const int last = std::clamp(static_cast<int>(std::ceil((scroll + view) / step)), first, itemCount - 1);
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

} // namespace platform::ui
