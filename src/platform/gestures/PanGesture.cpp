#include "platform/gestures/PanGesture.h"

#include <QLineF>

#include <algorithm>

namespace platform::gestures {

PanGesture::PanGesture(const display::DisplayObjectPtr& target)
    : Gesture(target)
{
}

int PanGesture::used() const
{
    return std::min(touchCount(), maxTouches);
}

void PanGesture::restartFromHere()
{
    const QPointF c = centroid(used());
    // Before the pan begins the slop is measured from the new centre; once it runs, only the
    // reference moves, so the pan does not jump.
    if (!isRunning())
        _start = c;
    _last = c;
}

void PanGesture::touchBegan(const TouchPoint&)
{
    restartFromHere();
}

void PanGesture::touchesMoved()
{
    if (touchCount() < minTouches)
        return;
    const QPointF c = centroid(used());
    if (!isRunning()) {
        if (QLineF(_start, c).length() <= slop)
            return;
        _offset = c - _start;
        _last = c;
        setLocation(c);
        setState(GestureState::Began);
        return;
    }
    _offset = c - _last;
    _last = c;
    setLocation(c);
    setState(GestureState::Changed);
}

void PanGesture::touchEnded(const TouchPoint&)
{
    if (touchCount() >= minTouches) {
        restartFromHere();
        return;
    }
    if (!isRunning()) {
        if (touchCount() == 0)
            fail();
        return;
    }
    _offset = {};
    setState(GestureState::Ended);
}

void PanGesture::reset()
{
    _offset = {};
}

} // namespace platform::gestures
