/*
 * Passes the type and both flags unchanged to the base.
 */
#include "dravik/controller/event/ContextEvent.h"

namespace dravik {

ContextEvent::ContextEvent(const QString& type, bool bubbles, bool cancelable)
    : ClonedEvent(type, bubbles, cancelable)
{
}

} // namespace dravik
