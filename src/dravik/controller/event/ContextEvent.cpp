#include "dravik/controller/event/ContextEvent.h"

namespace dravik {

ContextEvent::ContextEvent(const QString& type, bool bubbles, bool cancelable)
    : Event(type, bubbles, cancelable)
{
}

std::shared_ptr<platform::mvc::Event> ContextEvent::clone() const
{
    return std::shared_ptr<ContextEvent>(new ContextEvent(*this));
}

} // namespace dravik
