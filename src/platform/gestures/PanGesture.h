#pragma once

#include "platform/gestures/Gesture.h"

namespace platform::gestures {

// Dragging with minTouches to maxTouches fingers; it follows the centre of the touches, so it goes
// on while a pinch runs on the same fingers. Begins once the centre has moved beyond the slop, then
// GESTURE_CHANGED on every move; GESTURE_ENDED when fewer than minTouches remain. offsetX/offsetY
// give the movement since the previous event (for GESTURE_BEGAN: since the touch). A finger that
// joins or leaves moves the centre without counting as movement.
class PanGesture : public Gesture {
public:
    explicit PanGesture(const display::DisplayObjectPtr& target);

    double offsetX() const { return _offset.x(); }
    double offsetY() const { return _offset.y(); }

    int minTouches = 1;
    int maxTouches = 2;
    double slop = 15;

protected:
    void touchBegan(const TouchPoint& point) override;
    void touchesMoved() override;
    void touchEnded(const TouchPoint& point) override;
    void reset() override;

private:
    int used() const;
    void restartFromHere();

    QPointF _start;
    QPointF _last;
    QPointF _offset;
};

} // namespace platform::gestures
