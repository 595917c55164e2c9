#include "platform/runtime/RuntimeEvent.h"

namespace platform::runtime {

const QString RuntimeEvent::ACTIVATE = QStringLiteral("activate");
const QString RuntimeEvent::DEACTIVATE = QStringLiteral("deactivate");
const QString RuntimeEvent::EXITING = QStringLiteral("exiting");
const QString KeyboardEvent::KEY_DOWN = QStringLiteral("keyDown");

RuntimeEvent::RuntimeEvent(QString type, bool cancelable)
    : mvc::Event(std::move(type), false, cancelable)
{
}

std::shared_ptr<mvc::Event> RuntimeEvent::clone() const
{
    return std::make_shared<RuntimeEvent>(type(), cancelable());
}

KeyboardEvent::KeyboardEvent(int keyCode)
    : RuntimeEvent(KEY_DOWN, true)
    , _keyCode(keyCode)
{
}

std::shared_ptr<mvc::Event> KeyboardEvent::clone() const
{
    return std::make_shared<KeyboardEvent>(_keyCode);
}

} // namespace platform::runtime
