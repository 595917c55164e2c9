/*
 * Tracks one touch's current and previous position, along with its target and that target's
 * parents as they stood when setTarget() ran. Later changes to the display tree do not alter this
 * chain.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

Touch::Touch(int id)
    : _id(id)
{
}

void Touch::setPosition(const QPointF& global)
{
    _previous = _global;
    _global = global;
}

void Touch::setTarget(DisplayObject* target)
{
    _target.reset();
    _chain.clear();
    _chainKeys.clear();
    if (!target)
        return;
    _target = target->weak_from_this();
    for (DisplayObject* o = target; o; o = o->parent()) {
        _chain.push_back(o->weak_from_this());
        _chainKeys.push_back(o);
    }
}

bool Touch::isTouching(const DisplayObject* object) const
{
    if (!object)
        return false;
    // The raw keys are compared and never dereferenced. The expired() check keeps a new object at
    // a reused address from passing for the old one.
    for (size_t i = 0; i < _chainKeys.size(); ++i)
        if (_chainKeys[i] == object && !_chain[i].expired())
            return true;
    return false;
}

QPointF Touch::getLocation(const DisplayObject* space) const
{
    return space ? space->globalToLocal(_global) : _global;
}

QPointF Touch::getPreviousLocation(const DisplayObject* space) const
{
    return space ? space->globalToLocal(_previous) : _previous;
}

QPointF Touch::getMovement(const DisplayObject* space) const
{
    // Both points go through the space's present transform, so motion of the space itself adds
    // nothing.
    return getLocation(space) - getPreviousLocation(space);
}

} // namespace platform::display
