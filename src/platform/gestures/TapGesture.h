#pragma once

#include "platform/gestures/Gesture.h"

namespace platform::gestures {

// One finger tapping numTapsRequired times: GESTURE_RECOGNIZED at the last release. A tap fails
// when the finger moves beyond the slop, rests too long or a second finger joins; a tap that comes
// too late or too far from the first starts counting again.
class TapGesture : public Gesture {
public:
    explicit TapGesture(const display::DisplayObjectPtr& target, int numTapsRequired = 1);

    int numTapsRequired() const { return _required; }
    void setNumTapsRequired(int count) { _required = count < 1 ? 1 : count; }

    // Seconds from one tap's release to the next tap's touch.
    double maxTapDelay = 0.4;
    // Seconds a finger may stay down for a tap.
    double maxTapDuration = 1.5;
    // Stage pixels a finger may move within a tap.
    double slop = 20;
    // Stage pixels between the first tap and a later one.
    double maxTapDistance = 40;

protected:
    void touchBegan(const TouchPoint& point) override;
    void touchesMoved() override;
    void touchEnded(const TouchPoint& point) override;
    void reset() override;

private:
    int _required;
    int _taps = 0;
    double _lastTapTime = 0;
    QPointF _firstTap;
};

// Two taps.
class DoubleTapGesture : public TapGesture {
public:
    explicit DoubleTapGesture(const display::DisplayObjectPtr& target)
        : TapGesture(target, 2)
    {
    }
};

} // namespace platform::gestures
