#pragma once

// Gesture recognisers on display objects.
//
//   auto pan = std::make_shared<PanGesture>(picture);
//   pan->addEventListener(GestureEvent::GESTURE_CHANGED, [&](const mvc::EventPtr&) {
//       picture->setX(picture->x() + pan->offsetX());
//   });
//   Gesture::endGesturesOf(picture.get());   // ends whatever is being recognised on it
//   pan->dispose();                          // detaches for good, silently
//
// A recogniser listens to the TOUCH events that reach its target (touches on the target or inside
// it), holds the target weakly and never stops a touch event: the target's own touch handling and
// other recognisers (also on parents) see the same touches, so pan and pinch run together. Times are
// the touch events' timestamps (the touch processor's clock). Listeners run guarded, as all
// mvc::EventDispatcher listeners do, and may dispose or destroy the recogniser.
//
// States: Possible -> Began -> Changed... -> Ended (pan, pinch) or Possible -> Recognized (tap,
// swipe); Failed or Cancelled otherwise. After an end the touches still down are ignored until they
// all lift; then the recogniser is Possible again.

#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "platform/mvc/Event.h"
#include "platform/mvc/ClonedEvent.h"
#include "platform/mvc/EventDispatcher.h"

#include <QPointF>

#include <memory>
#include <vector>

namespace platform::gestures {

class Gesture;

enum class GestureState { Possible, Began, Changed, Ended, Recognized, Failed, Cancelled };

class GestureEvent : public mvc::ClonedEvent<GestureEvent> {
public:
    static const QString GESTURE_BEGAN;
    static const QString GESTURE_CHANGED;
    static const QString GESTURE_ENDED;
    static const QString GESTURE_RECOGNIZED;
    static const QString GESTURE_CANCELLED;

    GestureEvent(QString type, Gesture* gesture);
    // The recogniser that sent it (valid while it is dispatched).
    Gesture* gesture() const { return _gesture; }

private:
    Gesture* _gesture;
};

class Gesture : public mvc::EventDispatcher {
public:
    explicit Gesture(const display::DisplayObjectPtr& target);
    ~Gesture() override;

    display::DisplayObjectPtr target() const { return _target.lock(); }
    GestureState state() const { return _state; }
    bool isEnabled() const { return _enabled; }
    // A disabled recogniser ends what it recognises and ignores touches.
    void setEnabled(bool enabled);
    // Where the gesture is, in stage coordinates (the touch, or the centre of the touches).
    QPointF location() const { return _location; }
    QPointF locationIn(const display::DisplayObject* space) const;
    int touchCount() const { return static_cast<int>(_points.size()); }

    // Ends what is being recognised: a running pan or pinch is cancelled (GESTURE_CANCELLED); the
    // touches still down are ignored until they lift.
    void end();
    // Ends silently and stops listening to the target. Safe to call twice.
    void dispose();
    bool isDisposed() const { return _disposed; }

    // Ends every recogniser attached to the object.
    static void endGesturesOf(const display::DisplayObject* target);

protected:
    struct TouchPoint {
        int id;
        QPointF start;
        QPointF previous;
        QPointF location;
        double startTime;
    };

    // The touches on the target that are down, oldest first, in stage coordinates.
    const std::vector<TouchPoint>& points() const { return _points; }
    // The timestamp (seconds) of the touch step being handled.
    double time() const { return _time; }
    // Centre of the first `count` touches (all when count < 0), now or before this step.
    QPointF centroid(int count = -1) const { return centreOf(&TouchPoint::location, count); }
    QPointF previousCentroid(int count = -1) const { return centreOf(&TouchPoint::previous, count); }

    // Hooks, each called with the touch list already updated; a touch that ended is gone from it.
    virtual void touchBegan(const TouchPoint& /*point*/) { }
    virtual void touchesMoved() { }
    virtual void touchEnded(const TouchPoint& /*point*/) { }
    // Back to Possible after an end, once every touch has lifted.
    virtual void reset() { }

    // Moves to a state and tells the listeners. False when a listener disposed or destroyed the
    // recogniser: the caller must then return at once.
    bool setState(GestureState state);
    void fail() { setState(GestureState::Failed); }
    void setLocation(const QPointF& stagePoint) { _location = stagePoint; }
    bool isRunning() const { return _state == GestureState::Began || _state == GestureState::Changed; }

private:
    QPointF centreOf(QPointF TouchPoint::*where, int count) const;
    void onTouch(const display::TouchEvent& event);
    bool isFinished() const;
    void resetIfLifted();

    std::weak_ptr<display::DisplayObject> _target;
    mvc::ListenerId _touchListener = 0;
    GestureState _state = GestureState::Possible;
    bool _enabled = true;
    bool _disposed = false;
    QPointF _location;
    std::vector<TouchPoint> _points;
    double _time = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

using GesturePtr = std::shared_ptr<Gesture>;

} // namespace platform::gestures
