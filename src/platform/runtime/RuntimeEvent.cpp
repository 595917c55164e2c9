/*
 * Defines the event type strings and the constructors, which pass type and cancelability on to the
 * cloning base.
 */
#include "platform/runtime/RuntimeEvent.h"

namespace platform::runtime {

const QString RuntimeEvent::ACTIVATE = QStringLiteral("activate");
const QString RuntimeEvent::DEACTIVATE = QStringLiteral("deactivate");
const QString RuntimeEvent::EXITING = QStringLiteral("exiting");
const QString KeyboardEvent::KEY_DOWN = QStringLiteral("keyDown");

RuntimeEvent::RuntimeEvent(QString type, bool cancelable)
    : ClonedEvent(std::move(type), false, cancelable)
{
}

// Only the base is copied, so _defaultPrevented takes its member initializer, false.
RuntimeEvent::RuntimeEvent(const RuntimeEvent& other)
    : ClonedEvent(other)
{
}

KeyboardEvent::KeyboardEvent(int keyCode)
    : ClonedEvent(KEY_DOWN, true)
    , _keyCode(keyCode)
{
}

} // namespace platform::runtime
