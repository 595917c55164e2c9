#pragma once

#include "platform/gestures/Gesture.h"

namespace platform::gestures {

// Two fingers moving apart or together. Begins once their distance has changed by more than the
// slop; GESTURE_CHANGED on every move; GESTURE_ENDED when one of them lifts. scale() is the step
// since the previous event (for GESTURE_BEGAN: since the second finger came down), so the product of
// all steps is the whole change; location() is the centre between the fingers. Further fingers are
// not counted.
class PinchGesture : public Gesture {
public:
    explicit PinchGesture(const display::DisplayObjectPtr& target);

    double scale() const { return _scale; }

    double slop = 10;

protected:
    void touchBegan(const TouchPoint& point) override;
    void touchesMoved() override;
    void touchEnded(const TouchPoint& point) override;
    void reset() override;

private:
    double distance() const;

    double _start = 0;
    double _last = 0;
    double _scale = 1;
};

} // namespace platform::gestures
