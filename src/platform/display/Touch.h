#pragma once

// One finger (or the mouse) on the stage.
//
//   id()                   stable while the finger is down
//   phase()                Began, Moved, Stationary (down, not moving while another moves), Ended
//   globalX/Y, previousGlobalX/Y   stage coordinates
//   getLocation(space), getPreviousLocation(space), getMovement(space)
//   target()               the object hit when the touch began; kept until it ends
//   tapCount(), timestamp() (seconds, from the touch processor's clock)

#include <QPointF>

#include <memory>
#include <vector>

namespace platform::display {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended };

class Touch {
public:
    explicit Touch(int id);

    int id() const { return _id; }
    TouchPhase phase() const { return _phase; }
    double globalX() const { return _global.x(); }
    double globalY() const { return _global.y(); }
    QPointF globalLocation() const { return _global; }
    double previousGlobalX() const { return _previous.x(); }
    double previousGlobalY() const { return _previous.y(); }
    QPointF previousGlobalLocation() const { return _previous; }
    int tapCount() const { return _tapCount; }
    double timestamp() const { return _timestamp; }

    // The object hit when the touch began, or nullptr once it has gone.
    std::shared_ptr<DisplayObject> target() const { return _target.lock(); }
    // True when the object is the touch's target or was one of its parents when the touch began.
    bool isTouching(const DisplayObject* object) const;
    // The target and its parents as they were when the touch began.
    const std::vector<std::weak_ptr<DisplayObject>>& bubbleChain() const { return _chain; }

    QPointF getLocation(const DisplayObject* space) const;
    QPointF getPreviousLocation(const DisplayObject* space) const;
    QPointF getMovement(const DisplayObject* space) const;

    // Used by the touch processor.
    void setPhase(TouchPhase phase) { _phase = phase; }
    void setPosition(const QPointF& global);
    void setTarget(DisplayObject* target);
    void setTapCount(int count) { _tapCount = count; }
    void setTimestamp(double seconds) { _timestamp = seconds; }

private:
    int _id;
    TouchPhase _phase = TouchPhase::Began;
    QPointF _global;
    QPointF _previous;
    int _tapCount = 0;
    double _timestamp = 0;
    std::weak_ptr<DisplayObject> _target;
    std::vector<std::weak_ptr<DisplayObject>> _chain;
    std::vector<const DisplayObject*> _chainKeys;
};

using TouchPtr = std::shared_ptr<Touch>;

} // namespace platform::display
