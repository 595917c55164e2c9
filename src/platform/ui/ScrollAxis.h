#pragma once

#include <deque>
#include <functional>

namespace platform::ui {

// The motion of one scroll axis: dragging with elastic edges, a kinetic throw whose velocity
// falls by the deceleration rate every millisecond, snapping to pages and animated scrolls. Time
// comes in from outside (advance), so it runs on any clock.
class ScrollAxis {
public:
    enum class Motion { None, Dragging, Throwing, Animating };

    // Position, bounds.
    double position() const { return _position; }
    void setPosition(double p) { _position = p; }
    double minimum() const { return _min; }
    double maximum() const { return _max; }
    void setBounds(double min, double max);
    double clamped(double p) const;

    // Tuning.
    double decelerationRate = 0.998; // velocity kept per millisecond
    double elasticity = 0.33;        // share of a drag beyond the edges that moves the content
    bool snapToPages = false;
    double pageSize = 0;             // 0: the viewport size
    double viewportSize = 0;
    double pageThrowDurationMs = 500;
    double elasticSnapDurationMs = 500;
    double minimumDragDistance = 6;  // pixels before a touch becomes a drag
    double minimumVelocity = 0.02;   // pixels per millisecond; slower ends a throw
    double pageVelocityThreshold = 0.2; // a release faster than this turns to the next page

    // Dragging. Pointer positions are in the viewport's coordinates.
    void beginTouch(double pointer, double timeMs);
    // True once the touch has moved far enough to count as a drag.
    bool moveTouch(double pointer, double timeMs);
    void endTouch(double timeMs);
    bool isTouching() const { return _touching; }
    bool isDragging() const { return _motion == Motion::Dragging; }

    // Starts a throw with this velocity (pixels per millisecond; positive scrolls to larger positions).
    void throwWithVelocity(double velocity);
    void animateTo(double target, double durationMs);
    void stop();

    // Moves the axis on by dt milliseconds. Returns true while it is still moving.
    bool advance(double dtMs);

    Motion motion() const { return _motion; }
    bool isMoving() const { return _motion != Motion::None; }
    double velocity() const { return _velocity; }

    double effectivePageSize() const { return pageSize > 0 ? pageSize : viewportSize; }
    int pageIndex() const;
    int pageCount() const;
    double positionOfPage(int index) const;

    // The velocity the last samples of a drag give, in pixels per millisecond.
    double releaseVelocity(double timeMs) const;

private:
    void finishOrSettle();
    void startAnimation(double target, double durationMs);

    double _position = 0;
    double _min = 0;
    double _max = 0;
    Motion _motion = Motion::None;
    double _velocity = 0;

    bool _touching = false;
    double _touchStartPointer = 0;
    double _touchStartPosition = 0;
    struct Sample {
        double pointer;
        double timeMs;
    };
    std::deque<Sample> _samples;

    double _animFrom = 0;
    double _animTo = 0;
    double _animDuration = 0;
    double _animElapsed = 0;
};

} // namespace platform::ui
