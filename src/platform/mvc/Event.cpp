#include "platform/mvc/Event.h"

namespace platform::mvc {

Event::Event(QString type, bool bubbles, bool cancelable)
    : _type(std::move(type))
    , _bubbles(bubbles)
    , _cancelable(cancelable)
{
}

std::shared_ptr<Event> Event::clone() const
{
    return std::shared_ptr<Event>(new Event(*this));
}

QString Event::toString() const
{
    return QStringLiteral("[Event type=\"%1\"]").arg(_type);
}

} // namespace platform::mvc
