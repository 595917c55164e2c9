/*
 * Counts short, nearly still touches and recognises at the release that completes the required
 * number.
 */
#include "platform/gestures/TapGesture.h"

#include <QLineF>

namespace platform::gestures {

TapGesture::TapGesture(const display::DisplayObjectPtr& target, int numTapsRequired)
    : Gesture(target)
    , _required(numTapsRequired < 1 ? 1 : numTapsRequired)
{
}

void TapGesture::touchBegan(const TouchPoint& point)
{
    if (touchCount() > 1) {
        fail();
        return;
    }
    // Distance is measured from the first tap, so drift cannot add up: with a limit of 40, taps at
    // x = 0, 30 and 60 make the third a new first tap.
    const bool continues = _taps > 0 && time() - _lastTapTime <= maxTapDelay
        && QLineF(point.start, _firstTap).length() <= maxTapDistance;
    if (!continues) {
        _taps = 0;
        _firstTap = point.start;
    }
}

void TapGesture::touchesMoved()
{
    const TouchPoint& p = points().front();
    if (QLineF(p.start, p.location).length() > slop)
        fail();
}

void TapGesture::touchEnded(const TouchPoint& point)
{
    // Duration is tested only here, so a finger that rests too long fails when it lifts.
    if (time() - point.startTime > maxTapDuration || QLineF(point.start, point.location).length() > slop) {
        fail();
        return;
    }
    ++_taps;
    _lastTapTime = time();
    // The state stays Possible here, which keeps the count for the next touch.
    if (_taps < _required)
        return;
    setLocation(point.location);
    setState(GestureState::Recognized);
}

void TapGesture::reset()
{
    _taps = 0;
}

} // namespace platform::gestures
