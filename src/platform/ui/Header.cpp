/*
 * Lays out a bar of left items, a title and right items over a background. The setters only store
 * values and invalidate; the work happens in draw, which readies the title renderer, measures both
 * rows and the title, saves the resulting size, and then places everything within the final size.
 * Invisible and null items take neither room nor a gap.
 */
#include "platform/ui/Header.h"

#include "platform/ui/Layout.h"
#include "platform/ui/ToolkitGlobals.h"

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

Header::Header() = default;

void Header::setTitle(const QString& title)
{
    if (_title == title)
        return;
    _title = title;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Header::setTitleFactory(TitleFactory factory)
{
    _titleFactory = std::move(factory);
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

// Invalidates on access, because the caller changes the properties through the returned reference.
// A change made later through a kept reference does not mark the header again, so fetch it anew
// for each change.
TextRendererProperties& Header::titleProperties()
{
    invalidate(INVALIDATION_FLAG_STYLES);
    return _titleProperties;
}

void Header::replaceItems(std::vector<display::DisplayObjectPtr>& slot, std::vector<display::DisplayObjectPtr> items)
{
    // Items that appear in the new list too stay children. One that has since moved to another
    // parent is left alone there.
    for (const auto& old : slot)
        if (old && old->parent() == this && std::find(items.begin(), items.end(), old) == items.end())
            removeChild(old);
    slot = std::move(items);
    for (const auto& item : slot)
        if (item)
            addChild(item);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Header::setLeftItems(std::vector<display::DisplayObjectPtr> items)
{
    replaceItems(_left, std::move(items));
}

void Header::setRightItems(std::vector<display::DisplayObjectPtr> items)
{
    replaceItems(_right, std::move(items));
}

void Header::setGap(double value)
{
    _gap = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Header::setBackgroundSkin(display::DisplayObjectPtr skin)
{
    _background = std::move(skin);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Header::draw()
{
    replaceChild(_currentBackground, _background);
    // The renderer is rebuilt only when missing or when the factory has changed. A factory that is
    // unset or returns null falls back to the toolkit's global one.
    if (!_titleRenderer || isInvalid(INVALIDATION_FLAG_TEXT_RENDERER)) {
        if (_titleRenderer)
            removeChild(_titleRenderer, true);
        _titleRenderer = _titleFactory ? _titleFactory() : nullptr;
        if (!_titleRenderer)
            _titleRenderer = ToolkitGlobals::createTextRenderer();
        // Comes before the title properties are applied, so that they are laid over what the
        // renderer sets up for itself.
        _titleRenderer->initializeNow();
        addChild(_titleRenderer);
    }
    _titleProperties.applyTo(*_titleRenderer);
    _titleRenderer->setText(_title);
    _titleRenderer->setVisible(!_title.isEmpty());

    auto rowWidth = [&](const std::vector<display::DisplayObjectPtr>& items) {
        double w = 0;
        int n = 0;
        for (const auto& i : items)
            if (i && i->visible()) {
                w += li::width(i.get());
                ++n;
            }
        // Gaps count only between visible items: three of width 40 with a gap of 10 take 140. The
        // max keeps an empty row at 0 instead of minus one gap.
        return w + std::max(0, n - 1) * _gap;
    };
    auto rowHeight = [&](const std::vector<display::DisplayObjectPtr>& items) {
        double h = 0;
        for (const auto& i : items)
            if (i && i->visible())
                h = std::max(h, li::height(i.get()));
        return h;
    };
    const double leftW = rowWidth(_left);
    const double rightW = rowWidth(_right);
    _titleRenderer->validate();
    const double titleH = _title.isEmpty() ? 0 : _titleRenderer->height();
    const double contentH = std::max({ rowHeight(_left), rowHeight(_right), titleH });
    const double measuredW = paddingLeft() + leftW + rightW + (_title.isEmpty() ? 0 : _titleRenderer->width() + 2 * _gap) + paddingRight();
    // Must precede the placing below, which reads width() and height().
    saveMeasurements(measuredW, paddingTop() + contentH + paddingBottom());

    const double innerTop = paddingTop();
    const double innerH = height() - paddingTop() - paddingBottom();
    double x = paddingLeft();
    for (const auto& i : _left) {
        if (!i || !i->visible())
            continue;
        li::moveTo(i.get(), x, innerTop + (innerH - li::height(i.get())) / 2);
        x += li::width(i.get()) + _gap;
    }
    double right = width() - paddingRight();
    // Walks backwards from the right padding, so the last item ends at the edge and the row still
    // reads in list order.
    for (auto it = _right.rbegin(); it != _right.rend(); ++it) {
        const auto& i = *it;
        if (!i || !i->visible())
            continue;
        right -= li::width(i.get());
        li::moveTo(i.get(), right, innerTop + (innerH - li::height(i.get())) / 2);
        right -= _gap;
    }
    if (!_title.isEmpty()) {
        const double tw = _titleRenderer->width();
        // Centred on the bar when the items leave room, else in the room between them.
        double tx = (width() - tw) / 2;
        const double minX = paddingLeft() + leftW + (leftW > 0 ? _gap : 0);
        const double maxX = width() - paddingRight() - rightW - (rightW > 0 ? _gap : 0) - tw;
        // With width 300, no padding, gap 10, a left row of 150, no right items and a title of
        // 100, the centred 100 is moved to minX 160. When the title does not fit, maxX falls below
        // minX; the inner max keeps clamp's bounds in order and the title starts right after the
        // left items.
        tx = std::clamp(tx, minX, std::max(minX, maxX));
        li::moveTo(_titleRenderer.get(), tx, innerTop + (innerH - titleH) / 2);
    }
    stretchOver(_currentBackground.get());
}

} // namespace platform::ui
