/*
 * Draws a centred row of page symbols and moves the selection by one page for a tap beside the
 * selected symbol. Setters store their value and invalidate; draw() then rebuilds every symbol, so
 * the tap handler works on positions from the last draw. The selected index stays between 0 and
 * the page count less one, and CHANGE goes out when it moves.
 */
#include "platform/ui/PageIndicator.h"

#include "platform/display/Quad.h"
#include "platform/ui/Layout.h"

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

PageIndicator::PageIndicator()
{
    setHitsOwnBounds(true);
    addEventListener<display::Event>(display::TouchEvent::TOUCH,
        [this](const std::shared_ptr<display::Event>& e) { onTouch(e); });
}

void PageIndicator::setPageCount(int count)
{
    _pageCount = std::max(1, count);
    // The new count is already stored, so the clamp uses it: going from 5 pages to 3 with index 4
    // selects 2 and dispatches CHANGE.
    if (_selectedIndex >= _pageCount)
        setSelectedIndex(_pageCount - 1);
    invalidate(INVALIDATION_FLAG_DATA);
}

void PageIndicator::setSelectedIndex(int index)
{
    index = std::clamp(index, 0, _pageCount - 1);
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    invalidate(INVALIDATION_FLAG_SELECTED);
    dispatchEventWith(display::Event::CHANGE);
}

void PageIndicator::setGap(double gap)
{
    _gap = gap;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void PageIndicator::setSelectedSymbolFactory(SymbolFactory f)
{
    _selectedFactory = std::move(f);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void PageIndicator::setNormalSymbolFactory(SymbolFactory f)
{
    _normalFactory = std::move(f);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void PageIndicator::draw()
{
    for (const auto& s : _symbols)
        removeChild(s, true);
    _symbols.clear();
    double w = 0;
    double h = 0;
    for (int i = 0; i < _pageCount; ++i) {
        const SymbolFactory& f = i == _selectedIndex ? _selectedFactory : _normalFactory;
        display::DisplayObjectPtr symbol = f ? f() : nullptr;
        if (!symbol)
            symbol = std::make_shared<display::Quad>(10, 10, i == _selectedIndex ? 0x404040 : 0xBBBBBB);
        addChild(symbol);
        _symbols.push_back(symbol);
        w += li::width(symbol.get());
        h = std::max(h, li::height(symbol.get()));
    }
    w += std::max(0, _pageCount - 1) * _gap;
    saveMeasurements(w + paddingLeft() + paddingRight(), h + paddingTop() + paddingBottom());
    // Spare width is split evenly: three symbols 10 wide with a gap of 5 make w 40, so in a width
    // of 100 without padding they start at 30, 45 and 60. A row wider than the room starts at the
    // left padding.
    double x = paddingLeft() + std::max(0.0, (width() - paddingLeft() - paddingRight() - w) / 2);
    for (const auto& s : _symbols) {
        li::moveTo(s.get(), x, paddingTop() + (height() - paddingTop() - paddingBottom() - li::height(s.get())) / 2);
        x += li::width(s.get()) + _gap;
    }
}

void PageIndicator::onTouch(const std::shared_ptr<display::Event>& event)
{
    auto e = std::dynamic_pointer_cast<display::TouchEvent>(event);
    if (!e || !isEnabled())
        return;
    auto t = _tap.ended(*e, this);
    if (!t)
        return;
    // The index can point past _symbols until the next draw, for instance before the first one.
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_symbols.size()))
        return;
    const double x = t->getLocation(this).x();
    const auto& selected = _symbols[static_cast<size_t>(_selectedIndex)];
    if (x < li::left(selected.get()))
        setSelectedIndex(_selectedIndex - 1);
    else if (x > li::left(selected.get()) + li::width(selected.get()))
        setSelectedIndex(_selectedIndex + 1);
}

} // namespace platform::ui
