/*
 * Judges one finger's whole movement since its touch on each move: too much time or a disallowed
 * main direction fails it, enough distance at enough average speed recognises it. A lift before
 * that fails it too.
 */
#include "platform/gestures/SwipeGesture.h"

#include <QLineF>

#include <cmath>

namespace platform::gestures {

SwipeGesture::SwipeGesture(const display::DisplayObjectPtr& target, int directions)
    : Gesture(target)
    , _directions(directions)
{
}

void SwipeGesture::touchBegan(const TouchPoint&)
{
    if (touchCount() > 1)
        fail();
}

void SwipeGesture::touchesMoved()
{
    const TouchPoint& p = points().front();
    const double elapsed = time() - p.startTime;
    if (elapsed > maxDuration) {
        fail();
        return;
    }
    const QPointF d = p.location - p.start;
    const double ax = std::abs(d.x());
    const double ay = std::abs(d.y());
    const double along = std::max(ax, ay);
    if (along <= slop)
        return;
    // Equal parts count as vertical: a move of (30, 30) is SwipeDown.
    const SwipeDirection dir
        = ax > ay ? (d.x() < 0 ? SwipeLeft : SwipeRight) : (d.y() < 0 ? SwipeUp : SwipeDown);
    if (!(_directions & dir)) {
        fail();
        return;
    }
    // By default 120 pixels in 0.3 s is 400 a second and passes; in 0.48 s it is 250, and the
    // swipe stays undecided.
    const bool fastEnough = elapsed <= 0 || along / elapsed >= minVelocity;
    if (along < minDistance || !fastEnough)
        return;
    _direction = dir;
    _offset = d;
    setLocation(p.location);
    setState(GestureState::Recognized);
}

void SwipeGesture::touchEnded(const TouchPoint&)
{
    fail();
}

} // namespace platform::gestures
