/*
 * Draws a thumb whose length and place mirror a scroll state. Callers hand that state in through
 * setValues, which asks for a redraw only when something differs; draw then turns it into thumb
 * geometry.
 */
#include "platform/ui/SimpleScrollBar.h"

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

SimpleScrollBar::SimpleScrollBar(Direction direction)
    : _direction(direction)
{
    setTouchable(false);
}

void SimpleScrollBar::initialize()
{
    _thumb = std::make_shared<Button>();
    _thumb->styleNameList().add(DEFAULT_CHILD_STYLE_NAME_THUMB);
    addChild(_thumb);
}

void SimpleScrollBar::setValues(double position, double maximum, double viewport)
{
    if (_position == position && _maximum == maximum && _viewport == viewport)
        return;
    _position = position;
    _maximum = maximum;
    _viewport = viewport;
    invalidate(INVALIDATION_FLAG_DATA);
}

void SimpleScrollBar::draw()
{
    _thumb->validate();
    const bool vertical = _direction == Direction::Vertical;
    const double thumbBreadth = vertical ? li::width(_thumb.get()) : li::height(_thumb.get());
    saveMeasurements(vertical ? thumbBreadth : 0, vertical ? 0 : thumbBreadth);
    const double track = vertical ? height() : width();
    const double content = _maximum + _viewport;
    // The thumb gets no shorter than it is thick, however long the content is.
    const double minThumb = thumbBreadth;
    // With a track of 200, a viewport of 100 and a maximum of 300, the content is 400 and the
    // thumb 50 long; position 150 then puts it at 75.
    const double length = content > 0 ? std::max(minThumb, track * _viewport / content) : track;
    const double ratio = _maximum > 0 ? std::clamp(_position / _maximum, 0.0, 1.0) : 0;
    const double offset = (track - length) * ratio;
    if (vertical) {
        li::setHeight(_thumb.get(), length);
        li::moveTo(_thumb.get(), 0, offset);
    } else {
        li::setWidth(_thumb.get(), length);
        li::moveTo(_thumb.get(), offset, 0);
    }
}

} // namespace platform::ui
