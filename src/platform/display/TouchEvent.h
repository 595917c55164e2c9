#pragma once

// TOUCH: the touches of one input step, dispatched (bubbling) to the target of each touch that
// changed. It carries every touch of the step; ask for the ones that concern a listener:
//
//   auto t = e->getTouch(this, TouchPhase::Ended);       // a touch on this (or inside it) in that phase
//   auto all = e->getTouches(this);                      // every touch on this, any phase
//   e->interactsWith(this)                               // any touch on this that changed

#include "platform/display/Event.h"
#include "platform/display/Touch.h"

#include <optional>
#include <vector>

namespace platform::display {

class TouchEvent : public mvc::ClonedEvent<TouchEvent, Event> {
public:
    static const QString TOUCH;

    explicit TouchEvent(std::vector<TouchPtr> touches, double timestamp = 0);

    const std::vector<TouchPtr>& touches() const { return _touches; }
    double timestamp() const { return _timestamp; }

    std::vector<TouchPtr> getTouches(
        const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    // With id -1, the first matching touch.
    TouchPtr getTouch(
        const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt, int id = -1) const;
    bool interactsWith(const DisplayObject* target) const;

private:
    std::vector<TouchPtr> _touches;
    double _timestamp;
};

using TouchEventPtr = std::shared_ptr<TouchEvent>;

} // namespace platform::display
