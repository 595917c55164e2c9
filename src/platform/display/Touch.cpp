#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"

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

bool Touch::isTouching(const DisplayObject* object) const
{
    auto t = _target.lock();
    return t && object && object->isAncestorOf(t.get());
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
    return getLocation(space) - getPreviousLocation(space);
}

} // namespace platform::display
