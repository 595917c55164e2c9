/*
 * Carries the touches of one step and filters them by object, phase and id, leaving the hit test
 * against parents to Touch::isTouching().
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform::display {

const QString TouchEvent::TOUCH = QStringLiteral("touch");

TouchEvent::TouchEvent(std::vector<TouchPtr> touches, double timestamp)
    : ClonedEvent(TOUCH, true)
    , _touches(std::move(touches))
    , _timestamp(timestamp)
{
}

std::vector<TouchPtr> TouchEvent::getTouches(
    const DisplayObject* target, std::optional<TouchPhase> phase) const
{
    std::vector<TouchPtr> out;
    // A null target or an absent phase switches that filter off, so passing neither returns every
    // touch.
    for (const auto& t : _touches)
        if ((!phase || t->phase() == *phase) && (!target || t->isTouching(target)))
            out.push_back(t);
    return out;
}

TouchPtr TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const
{
    for (const auto& t : _touches)
        if ((id < 0 || t->id() == id) && (!phase || t->phase() == *phase)
            && (!target || t->isTouching(target)))
            return t;
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const
{
    // Unlike in the getters, a null target matches nothing here, because isTouching() answers
    // false for null.
    for (const auto& t : _touches)
        if (t->phase() != TouchPhase::Stationary && t->isTouching(target))
            return true;
    return false;
}

} // namespace platform::display
