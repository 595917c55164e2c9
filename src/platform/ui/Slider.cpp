/*
 * Turns touches and calls from code into one number, and places a thumb and up to two track skins
 * by it. Drags go through valueAt into setValue, the one place that snaps, clamps and announces a
 * change; draw then maps the value back to a thumb position. The range may run backwards, with the
 * minimum above the maximum.
 */
#include "platform/ui/Slider.h"

#include "platform/display/TouchEvent.h"
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace li = layout_items;

Slider::Slider()
{
    addEventListener<display::Event>(display::TouchEvent::TOUCH,
        [this](const std::shared_ptr<display::Event>& e) { onTouch(e); });
}

void Slider::initialize()
{
    _thumb = std::make_shared<Button>();
    _thumb->styleNameList().add(_thumbStyleName);
    addChild(_thumb);
}

void Slider::setCustomThumbStyleName(const QString& name)
{
    // The old name must come off before it is overwritten. Ahead of initialize there is no thumb
    // yet, and initialize picks up the stored name.
    if (_thumb)
        _thumb->styleNameList().remove(_thumbStyleName);
    _thumbStyleName = name;
    if (_thumb)
        _thumb->styleNameList().add(name);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Slider::setMinimum(double value)
{
    _minimum = value;
    // Pulls the value into the new range, which sends CHANGE if it moves. The redraw is asked for
    // either way, since the thumb's place depends on the range too.
    setValue(_value);
    invalidate(INVALIDATION_FLAG_DATA);
}

void Slider::setMaximum(double value)
{
    _maximum = value;
    setValue(_value);
    invalidate(INVALIDATION_FLAG_DATA);
}

void Slider::setValue(double value)
{
    const double lo = std::min(_minimum, _maximum);
    const double hi = std::max(_minimum, _maximum);
    // Steps count from the lower end, and clamping must follow rounding: in 0 to 10 with step 4,
    // 10 rounds to 12 and is brought back to 10.
    if (_step > 0)
        value = lo + std::round((value - lo) / _step) * _step;
    value = std::clamp(value, lo, hi);
    if (value == _value)
        return;
    _value = value;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(display::Event::CHANGE);
}

void Slider::setMinimumTrackSkin(display::DisplayObjectPtr skin)
{
    if (_minTrack)
        removeChild(_minTrack);
    _minTrack = std::move(skin);
    if (_minTrack)
        addChildAt(_minTrack, 0);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Slider::setMaximumTrackSkin(display::DisplayObjectPtr skin)
{
    if (_maxTrack)
        removeChild(_maxTrack);
    _maxTrack = std::move(skin);
    // Index 1 when the minimum track holds index 0, so both tracks stay beneath the thumb.
    if (_maxTrack)
        addChildAt(_maxTrack, _minTrack ? 1 : 0);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Slider::setTrackVisible(bool value)
{
    _trackVisible = value;
    invalidate(INVALIDATION_FLAG_SKIN);
}

display::DisplayObject* Slider::hitTest(const QPointF& localPoint)
{
    if (!visible() || !touchable())
        return nullptr;
    if (!_trackVisible) {
        // Only the thumb: a slider under another one stays reachable beside its thumb.
        if (!_thumb)
            return nullptr;
        const QPointF p = _thumb->transformationMatrix().inverted().map(localPoint);
        return _thumb->hitTest(p);
    }
    if (display::DisplayObject* hit = Control::hitTest(localPoint))
        return hit;
    // Spots that no child covers still hit the slider, so its whole bounds act as track.
    return QRectF(0, 0, width(), height()).contains(localPoint) ? this : nullptr;
}

double Slider::valueAt(double thumbX) const
{
    // The thumb's left edge travels over the width less the thumb: width 220 and thumb 20 leave
    // 200, so x 50 in a range of 0 to 10 gives 2.5.
    const double room = width() - (_thumb ? _thumb->width() : 0);
    const double ratio = room > 0 ? std::clamp(thumbX / room, 0.0, 1.0) : 0;
    return _minimum + ratio * (_maximum - _minimum);
}

void Slider::onTouch(const std::shared_ptr<display::Event>& event)
{
    auto e = std::dynamic_pointer_cast<display::TouchEvent>(event);
    if (!e || !isEnabled() || !_thumb)
        return;
    // One touch is followed at a time; others are ignored until it ends.
    if (_touchId < 0) {
        auto t = e->getTouch(this, display::TouchPhase::Began);
        if (!t)
            return;
        _touchId = t->id();
        const QPointF p = t->getLocation(this);
        if (t->isTouching(_thumb.get())) {
            // Remembers where the thumb was gripped, so it does not jump on the first move.
            _grabOffset = p.x() - _thumb->x();
        } else {
            // A touch on the track puts the thumb's centre there.
            _grabOffset = _thumb->width() / 2;
            setValue(valueAt(p.x() - _grabOffset));
        }
        return;
    }
    auto t = e->getTouch(this, std::nullopt, _touchId);
    if (!t)
        return;
    if (t->phase() == display::TouchPhase::Moved)
        setValue(valueAt(t->getLocation(this).x() - _grabOffset));
    else if (t->phase() == display::TouchPhase::Ended)
        _touchId = -1;
}

void Slider::draw()
{
    _thumb->validate();
    const double thumbW = _thumb->width();
    const double thumbH = _thumb->height();
    double trackW = 0;
    double trackH = 0;
    for (const auto& t : { _minTrack, _maxTrack })
        if (t) {
            trackW = std::max(trackW, li::width(t.get()));
            trackH = std::max(trackH, li::height(t.get()));
        }
    saveMeasurements(std::max(thumbW, trackW), std::max(thumbH, trackH));
    const double room = width() - thumbW;
    const double range = _maximum - _minimum;
    // In a backwards range both differences are negative, so the ratio still runs from 0 to 1:
    // from 10 to 0, value 8 gives 0.2.
    const double ratio = range != 0 ? (_value - _minimum) / range : 0;
    const double thumbX = room * std::clamp(ratio, 0.0, 1.0);
    _thumb->setPosition(thumbX, (height() - thumbH) / 2);
    // The two tracks meet at the thumb's centre.
    const double middle = thumbX + thumbW / 2;
    if (_minTrack) {
        _minTrack->setVisible(_trackVisible);
        li::setWidth(_minTrack.get(), std::max(0.0, middle));
        li::moveTo(_minTrack.get(), 0, (height() - li::height(_minTrack.get())) / 2);
    }
    if (_maxTrack) {
        _maxTrack->setVisible(_trackVisible);
        li::setWidth(_maxTrack.get(), std::max(0.0, width() - middle));
        li::moveTo(_maxTrack.get(), middle, (height() - li::height(_maxTrack.get())) / 2);
    }
}

} // namespace platform::ui
