#include "platform/mvc/Event.h"

#include "platform/logging/Log.h"

#include <typeinfo>

namespace platform::mvc {

Event::Event(QString type, bool bubbles, bool cancelable)
    : _type(std::move(type))
    , _bubbles(bubbles)
    , _cancelable(cancelable)
{
}

std::shared_ptr<Event> Event::clone() const
{
    // A subclass that arrives here would lose its class and payload; it should derive from ClonedEvent.
    if (typeid(*this) != typeid(Event))
        logging::Log::getLogger().error(QStringLiteral("Event class cloned as a bare event: ")
                                        + QString::fromLatin1(typeid(*this).name()));
    return std::shared_ptr<Event>(new Event(*this));
}

QString Event::toString() const
{
    return QStringLiteral("[Event type=\"%1\"]").arg(_type);
}

} // namespace platform::mvc
