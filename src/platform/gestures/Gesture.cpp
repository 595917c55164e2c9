/*
 * Follows the touches on one display object and drives a gesture state from them, dispatching an
 * event for each state that has a type. onTouch() first brings the points up to date, then calls
 * touchBegan(), touchesMoved() and touchEnded() in that order. A finished gesture ignores touches
 * until all have lifted; resetIfLifted() then makes it Possible again. A listener may dispose of
 * or destroy the recogniser during a dispatch, so setState() tells its caller whether it is still
 * usable.
 */
#include "platform/gestures/Gesture.h"

#include <algorithm>

namespace platform::gestures {

const QString GestureEvent::GESTURE_BEGAN = QStringLiteral("gestureBegan");
const QString GestureEvent::GESTURE_CHANGED = QStringLiteral("gestureChanged");
const QString GestureEvent::GESTURE_ENDED = QStringLiteral("gestureEnded");
const QString GestureEvent::GESTURE_RECOGNIZED = QStringLiteral("gestureRecognized");
const QString GestureEvent::GESTURE_CANCELLED = QStringLiteral("gestureCancelled");

GestureEvent::GestureEvent(QString type, Gesture* gesture)
    : ClonedEvent(std::move(type))
    , _gesture(gesture)
{
}

namespace {

// Every live recogniser, so that all of one object's can be ended together.
std::vector<Gesture*>& registry()
{
    static std::vector<Gesture*> all;
    return all;
}

bool registered(const Gesture* g)
{
    const auto& all = registry();
    return std::find(all.begin(), all.end(), g) != all.end();
}

QString eventType(GestureState state)
{
    switch (state) {
    case GestureState::Began:
        return GestureEvent::GESTURE_BEGAN;
    case GestureState::Changed:
        return GestureEvent::GESTURE_CHANGED;
    case GestureState::Ended:
        return GestureEvent::GESTURE_ENDED;
    case GestureState::Recognized:
        return GestureEvent::GESTURE_RECOGNIZED;
    case GestureState::Cancelled:
        return GestureEvent::GESTURE_CANCELLED;
    // These two give an empty type, which setState() takes as nothing to dispatch.
    case GestureState::Possible:
    case GestureState::Failed:
        break;
    }
    return {};
}

} // namespace

Gesture::Gesture(const display::DisplayObjectPtr& target)
    : _target(target)
{
    registry().push_back(this);
    if (!target)
        return;
    // The listener captures this, so dispose() has to remove it before the object goes.
    _touchListener = target->addEventListener<display::TouchEvent>(
        display::TouchEvent::TOUCH, [this](const display::TouchEventPtr& e) { onTouch(*e); });
}

Gesture::~Gesture()
{
    dispose();
    // A disposed recogniser stays registered until it is destroyed; end() returns at once for it.
    std::erase(registry(), this);
}

void Gesture::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    if (const auto target = _target.lock(); target && _touchListener)
        target->removeEventListener(display::TouchEvent::TOUCH, _touchListener);
    _touchListener = 0;
    _points.clear();
    _state = GestureState::Possible;
}

void Gesture::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    if (!enabled)
        end();
    _enabled = enabled;
}

QPointF Gesture::locationIn(const display::DisplayObject* space) const
{
    return space ? space->globalToLocal(_location) : _location;
}

// A running gesture is cancelled with an event, one that has not begun fails silently, and a
// finished one keeps its state. With touches still down it stays finished, so the rest of those
// touches is ignored.
void Gesture::end()
{
    if (_disposed)
        return;
    if (isRunning()) {
        if (!setState(GestureState::Cancelled))
            return;
    } else if (!isFinished()) {
        _state = GestureState::Failed;
    }
    resetIfLifted();
}

void Gesture::endGesturesOf(const display::DisplayObject* target)
{
    // Works on a copy, since listeners called through end() may create or destroy recognisers and
    // so change the registry.
    const std::vector<Gesture*> snapshot = registry();
    for (Gesture* g : snapshot) {
        // A listener of an earlier one may have destroyed this one.
        if (registered(g) && g->target().get() == target)
            g->end();
    }
}

QPointF Gesture::centreOf(QPointF TouchPoint::*where, int count) const
{
    // A negative count means all points, and one too large is cut to those present. Points (0,0)
    // and (10,20) give (5,10); with none, _location is returned, which avoids dividing by zero.
    const int n = count < 0 ? touchCount() : std::min(count, touchCount());
    if (n == 0)
        return _location;
    QPointF sum;
    for (int i = 0; i < n; ++i)
        sum += _points[i].*where;
    return sum / n;
}

bool Gesture::setState(GestureState state)
{
    _state = state;
    const QString type = eventType(state);
    if (type.isEmpty())
        return true;
    // This weak copy lives on the stack, so it can be asked even after a listener has destroyed
    // the object. It must be tested before _disposed, which is then no longer readable.
    const std::weak_ptr<bool> alive = _alive;
    dispatchEvent(std::make_shared<GestureEvent>(type, this));
    return !alive.expired() && !_disposed;
}

bool Gesture::isFinished() const
{
    return _state == GestureState::Ended || _state == GestureState::Recognized
        || _state == GestureState::Failed || _state == GestureState::Cancelled;
}

void Gesture::resetIfLifted()
{
    if (!_points.empty() || !isFinished())
        return;
    _state = GestureState::Possible;
    reset();
}

void Gesture::onTouch(const display::TouchEvent& event)
{
    const auto target = _target.lock();
    if (_disposed || !target)
        return;
    _time = event.timestamp();

    // Local copies, because the handlers run after _points has changed and may lead to dispose(),
    // which clears it.
    std::vector<TouchPoint> began;
    std::vector<TouchPoint> ended;
    bool moved = false;
    for (const auto& touch : event.getTouches(target.get())) {
        const QPointF at = touch->globalLocation();
        auto it = std::find_if(
            _points.begin(), _points.end(), [&](const TouchPoint& p) { return p.id == touch->id(); });
        switch (touch->phase()) {
        case display::TouchPhase::Began:
            // An id already tracked is not added twice; moves and ends of an untracked id are
            // ignored.
            if (it == _points.end()) {
                _points.push_back({ touch->id(), at, at, at, _time });
                began.push_back(_points.back());
            }
            break;
        case display::TouchPhase::Moved:
        case display::TouchPhase::Stationary:
            if (it != _points.end()) {
                // Done for a stationary touch too, so its last step becomes zero: after moving
                // from 10 to 15, a stationary report at 15 sets previous to 15.
                it->previous = it->location;
                it->location = at;
                moved = moved || it->previous != at;
            }
            break;
        case display::TouchPhase::Ended:
            if (it != _points.end()) {
                it->previous = it->location;
                it->location = at;
                ended.push_back(*it);
                // Removed before touchEnded() runs, so _points then holds only the touches still
                // down.
                _points.erase(it);
            }
            break;
        }
    }

    // Ignoring: disabled, or finished and waiting for every touch to lift.
    if (_enabled && !isFinished()) {
        const std::weak_ptr<bool> alive = _alive;
        const auto gone = [&] { return alive.expired() || _disposed; };
        for (const TouchPoint& p : began) {
            touchBegan(p);
            if (gone())
                return;
        }
        if (moved && !isFinished()) {
            touchesMoved();
            if (gone())
                return;
        }
        for (const TouchPoint& p : ended) {
            // With two touches lifted in one event, the second is not handled if the first has
            // finished the gesture.
            if (isFinished())
                break;
            touchEnded(p);
            if (gone())
                return;
        }
    }
    // Reached by disabled recognisers as well: their points are still tracked, so a finished state
    // clears when the last touch lifts.
    resetIfLifted();
}

} // namespace platform::gestures
