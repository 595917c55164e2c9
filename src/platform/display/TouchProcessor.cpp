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

TouchProcessor::Active* TouchProcessor::find(int id)
{
    for (auto& a : _touches)
        if (a.touch->id() == id)
            return &a;
    return nullptr;
}

bool TouchProcessor::isTouchDown(int id) const
{
    return std::any_of(_touches.begin(), _touches.end(), [id](const Active& a) { return a.touch->id() == id; });
}

void TouchProcessor::process(const std::vector<Point>& points)
{
    const double time = now();
    std::vector<Touch*> changed;
    for (const Point& p : points) {
        Active* active = find(p.id);
        if (!active) {
            if (p.phase != TouchPhase::Began)
                continue; // a move or release of a touch that never began here
            Active a { std::make_shared<Touch>(p.id), {} };
            a.touch->setPosition(p.position);
            a.touch->setPosition(p.position);
            DisplayObject* hit = _stage.hitTest(p.position);
            if (!hit)
                hit = &_stage;
            a.touch->setTarget(hit->weak_from_this().lock());
            for (DisplayObject* o = hit; o; o = o->parent())
                a.chain.push_back(o->weak_from_this());
            const bool repeated = _lastTapTime >= 0 && time - _lastTapTime <= multiTapTime
                && QLineF(_lastTapPosition, p.position).length() <= multiTapDistance;
            a.touch->setTapCount(repeated ? _lastTapCount + 1 : 1);
            a.touch->setPhase(TouchPhase::Began);
            _touches.push_back(std::move(a));
            active = &_touches.back();
        } else if (p.phase == TouchPhase::Began || p.phase == TouchPhase::Moved) {
            active->touch->setPosition(p.position);
            active->touch->setPhase(TouchPhase::Moved);
        } else {
            active->touch->setPosition(p.position);
            active->touch->setPhase(p.phase);
        }
        active->touch->setTimestamp(time);
        if (std::find(changed.begin(), changed.end(), active->touch.get()) == changed.end())
            changed.push_back(active->touch.get());
    }
    if (changed.empty())
        return;

    std::vector<TouchPtr> all;
    std::vector<const Active*> order;
    for (const auto& a : _touches)
        if (std::find(changed.begin(), changed.end(), a.touch.get()) != changed.end())
            order.push_back(&a);
    for (auto& a : _touches) {
        if (std::find(changed.begin(), changed.end(), a.touch.get()) == changed.end()) {
            a.touch->setPosition(a.touch->globalLocation());
            a.touch->setPhase(TouchPhase::Stationary);
            order.push_back(&a);
        }
    }
    for (const Active* a : order)
        all.push_back(a->touch);

    // Copy the chains: listeners may start new touches' processing only after this returns,
    // but they may change the tree, which the chains are independent of.
    std::vector<std::vector<std::weak_ptr<DisplayObject>>> chains;
    for (const Active* a : order)
        chains.push_back(a->chain);

    auto event = std::make_shared<TouchEvent>(all, time);
    std::unordered_set<const DisplayObject*> visited;
    for (const auto& chain : chains) {
        std::vector<std::shared_ptr<DisplayObject>> held;
        for (const auto& weak : chain)
            if (auto o = weak.lock())
                held.push_back(std::move(o));
        if (held.empty())
            continue;
        event->_target = held.front().get();
        event->_stopsPropagation = false;
        event->_dispatching = true;
        for (const auto& o : held) {
            if (!visited.insert(o.get()).second)
                continue;
            o->deliver(event, event.get());
            if (event->_stopsPropagation)
                break;
        }
        event->_dispatching = false;
    }

    for (const Touch* t : changed) {
        if (t->phase() != TouchPhase::Ended)
            continue;
        _lastTapTime = t->timestamp();
        _lastTapPosition = t->globalLocation();
        _lastTapCount = t->tapCount();
    }
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                  [](const Active& a) { return a.touch->phase() == TouchPhase::Ended; }),
                   _touches.end());
}

void TouchProcessor::cancelAll()
{
    std::vector<Point> points;
    for (const auto& a : _touches)
        points.push_back({ a.touch->id(), TouchPhase::Ended, a.touch->globalLocation() });
    process(points);
}

} // namespace platform::display
