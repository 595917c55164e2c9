/*
 * Turns the distance between the two oldest touches into scale steps. The second touch sets the
 * starting distance, moves are measured against it until the slop is passed, and from then on
 * against the distance of the step before.
 */
#include "platform/gestures/PinchGesture.h"

#include <QLineF>

#include <cmath>

namespace platform::gestures {

PinchGesture::PinchGesture(const display::DisplayObjectPtr& target)
    : Gesture(target)
{
}

// Needs at least two touches down; callers check touchCount() first.
double PinchGesture::distance() const
{
    return QLineF(points()[0].location, points()[1].location).length();
}

void PinchGesture::touchBegan(const TouchPoint&)
{
    if (touchCount() == 2 && !isRunning()) {
        _start = distance();
        _last = _start;
        setLocation(centroid(2));
    }
}

void PinchGesture::touchesMoved()
{
    if (touchCount() < 2)
        return;
    const double d = distance();
    if (!isRunning()) {
        // Fingers that came down on the same spot give no scale to start from.
        if (_start <= 0) {
            _start = d;
            _last = d;
            return;
        }
        if (std::abs(d - _start) <= slop)
            return;
        // With a start of 100 and a slop of 10, a distance of 112 begins at 1.12; moving on to 126
        // then gives 126 / 112 = 1.125, and the product is 1.26.
        _scale = d / _start;
        _last = d;
        setLocation(centroid(2));
        setState(GestureState::Began);
        return;
    }
    // Fingers that met on one spot leave _last at 0, so that step counts as no change instead of
    // dividing by zero.
    _scale = _last > 0 ? d / _last : 1.0;
    _last = d;
    setLocation(centroid(2));
    setState(GestureState::Changed);
}

void PinchGesture::touchEnded(const TouchPoint&)
{
    if (touchCount() >= 2) {
        // One of three fingers lifted: measure from the two that remain.
        _last = distance();
        if (!isRunning())
            _start = _last;
        return;
    }
    if (isRunning()) {
        _scale = 1;
        setState(GestureState::Ended);
    } else if (touchCount() == 0) {
        fail();
    }
}

void PinchGesture::reset()
{
    _start = 0;
    _last = 0;
    _scale = 1;
}

} // namespace platform::gestures
