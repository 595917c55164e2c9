#pragma once

#include "platform/gestures/Gesture.h"

namespace platform::gestures {

// Directions as flags, so that a recogniser can take several.
enum SwipeDirection : int {
    SwipeLeft = 1,
    SwipeRight = 2,
    SwipeUp = 4,
    SwipeDown = 8,
    SwipeHorizontal = SwipeLeft | SwipeRight,
    SwipeVertical = SwipeUp | SwipeDown,
    SwipeAny = SwipeHorizontal | SwipeVertical,
};

// One finger moving quickly in an allowed direction: GESTURE_RECOGNIZED as soon as it has come
// minDistance along that direction within maxDuration, at minVelocity or faster on average. Once the
// finger has passed the slop, a move whose main direction is not allowed fails the swipe (an
// upward swipe fails on a horizontal drag and leaves that drag to a scrolling list).
class SwipeGesture : public Gesture {
public:
    explicit SwipeGesture(const display::DisplayObjectPtr& target, int directions = SwipeAny);

    int directions() const { return _directions; }
    void setDirections(int directions) { _directions = directions; }
    // The direction recognised last.
    SwipeDirection direction() const { return _direction; }
    // The movement (stage pixels) from the touch to the recognition.
    double offsetX() const { return _offset.x(); }
    double offsetY() const { return _offset.y(); }

    double minDistance = 100;
    double maxDuration = 0.5;
    // Stage pixels a second.
    double minVelocity = 300;
    double slop = 20;

protected:
    void touchBegan(const TouchPoint& point) override;
    void touchesMoved() override;
    void touchEnded(const TouchPoint& point) override;

private:
    int _directions;
    SwipeDirection _direction = SwipeUp;
    QPointF _offset;
};

} // namespace platform::gestures
