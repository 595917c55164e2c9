/*
 * Turns each batch of raw points into Touch updates and a single TouchEvent delivered along the
 * touched objects' parent chains. process() first updates or creates touches, then marks the
 * unlisted ones Stationary, drops ended ones, records tap data and finally delivers. Touch objects
 * are shared with the event and updated in place, so a listener that keeps one sees later steps
 * change it.
 */
#include "platform/display/TouchProcessor.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

#include <QElapsedTimer>
#include <QLineF>

#include <algorithm>
#include <unordered_set>

namespace platform::display {

TouchProcessor::TouchProcessor(Stage& stage)
    : _stage(stage)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    _clock = [timer] { return static_cast<double>(timer->nsecsElapsed()) / 1e9; };
}

TouchProcessor::~TouchProcessor() = default;

double TouchProcessor::now() const
{
    return _clock ? _clock() : 0.0;
}

TouchPtr TouchProcessor::find(int id) const
{
    for (const auto& t : _touches)
        if (t->id() == id)
            return t;
    return nullptr;
}

bool TouchProcessor::isTouchDown(int id) const
{
    return find(id) != nullptr;
}

void TouchProcessor::process(const std::vector<Point>& points)
{
    const double time = now();
    std::vector<TouchPtr> changed;
    for (const Point& p : points) {
        TouchPtr touch = find(p.id);
        if (!touch) {
            if (p.phase != TouchPhase::Began)
                continue; // a move or release of a touch that never began here
            touch = std::make_shared<Touch>(p.id);
            // Set twice so that the previous position equals the current one and a new touch
            // reports no movement.
            touch->setPosition(p.position);
            touch->setPosition(p.position);
            DisplayObject* hit = _stage.hitTest(p.position);
            // A miss falls back to the stage, so listeners there still hear touches on empty
            // space.
            touch->setTarget(hit ? hit : &_stage);
            // The time runs from the last release to this press. After a release at 1.0 s, a press
            // at 1.25 s nearby counts as a double tap, while one at 1.4 s starts again at 1. A
            // negative time means nothing has been released yet.
            const bool repeated = _lastTapTime >= 0 && time - _lastTapTime <= multiTapTime
                && QLineF(_lastTapPosition, p.position).length() <= multiTapDistance;
            touch->setTapCount(repeated ? _lastTapCount + 1 : 1);
            touch->setPhase(TouchPhase::Began);
            _touches.push_back(touch);
        } else {
            touch->setPosition(p.position);
            // A second Began for an id that is already down counts as a move, so the touch keeps
            // its target and tap count.
            touch->setPhase(p.phase == TouchPhase::Began ? TouchPhase::Moved : p.phase);
        }
        touch->setTimestamp(time);
        if (std::find(changed.begin(), changed.end(), touch) == changed.end())
            changed.push_back(touch);
    }
    if (changed.empty())
        return;

    // Changed touches first, in the order they went down; then the ones that stayed still.
    std::vector<TouchPtr> all;
    for (const auto& t : _touches)
        if (std::find(changed.begin(), changed.end(), t) != changed.end())
            all.push_back(t);
    for (const auto& t : _touches) {
        if (std::find(changed.begin(), changed.end(), t) == changed.end()) {
            // Moving the touch to where it already is clears the movement left from an earlier
            // step.
            t->setPosition(t->globalLocation());
            t->setPhase(TouchPhase::Stationary);
            all.push_back(t);
        }
    }
    // Ended touches leave the list before delivery, so a listener calling isTouchDown() already
    // finds them up; the event still holds them.
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                       [](const TouchPtr& t) { return t->phase() == TouchPhase::Ended; }),
        _touches.end());
    for (const auto& t : changed) {
        if (t->phase() != TouchPhase::Ended)
            continue;
        _lastTapTime = t->timestamp();
        _lastTapPosition = t->globalLocation();
        _lastTapCount = t->tapCount();
    }

    auto event = std::make_shared<TouchEvent>(all, time);
    std::unordered_set<const DisplayObject*> visited;
    for (const auto& t : all) {
        // Strong references keep the chain alive while listeners remove or release objects.
        std::vector<std::shared_ptr<DisplayObject>> held;
        for (const auto& weak : t->bubbleChain())
            if (auto o = weak.lock())
                held.push_back(std::move(o));
        if (held.empty())
            continue;
        event->_target = held.front().get();
        // The one event is reused for each touch, so a stop during one chain must not silence the
        // next.
        event->_stopsPropagation = false;
        event->_dispatching = true;
        for (const auto& o : held) {
            // Skips just this object and goes on upwards. With fingers on siblings A and B inside
            // P, the first chain reaches A, P and the stage, and the second adds only B.
            if (!visited.insert(o.get()).second)
                continue;
            o->deliver(event, event.get());
            if (event->_stopsPropagation)
                break;
        }
        event->_dispatching = false;
    }
}

void TouchProcessor::cancelAll()
{
    std::vector<Point> points;
    for (const auto& t : _touches)
        points.push_back({ t->id(), TouchPhase::Ended, t->globalLocation() });
    // The points are copied first because process() removes touches from the list. With nothing
    // down the batch is empty and no event is sent.
    process(points);
}

} // namespace platform::display
