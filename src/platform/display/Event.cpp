/*
 * Defines the event type names and the constructors that hand each event its type, with typed
 * events adding their own values to the common payload.
 */
#include "platform/display/Event.h"

namespace platform::display {

const QString Event::ADDED = QStringLiteral("added");
const QString Event::REMOVED = QStringLiteral("removed");
const QString Event::ADDED_TO_STAGE = QStringLiteral("addedToStage");
const QString Event::REMOVED_FROM_STAGE = QStringLiteral("removedFromStage");
const QString Event::ENTER_FRAME = QStringLiteral("enterFrame");
const QString Event::RESIZE = QStringLiteral("resize");
const QString Event::RENDER = QStringLiteral("render");
const QString Event::CHANGE = QStringLiteral("change");
const QString Event::COMPLETE = QStringLiteral("complete");
const QString Event::IO_ERROR = QStringLiteral("ioError");
const QString Event::TRIGGERED = QStringLiteral("triggered");
const QString Event::CLOSE = QStringLiteral("close");

Event::Event(QString type, bool bubbles, QVariant data)
    : ClonedEvent(std::move(type), bubbles)
    , _data(std::move(data))
{
}

// The target, current target and both flags are left out of the list, so they take their in-class
// defaults. A new field that a copy must keep has to be added here.
Event::Event(const Event& other)
    : ClonedEvent(other)
    , _data(other._data)
{
}

QString Event::toString() const
{
    // Both values go into one arg() call, so a type that itself contains %2 is not substituted
    // again.
    return QStringLiteral("[Event type=\"%1\" bubbles=%2]")
        .arg(type(), bubbles() ? QStringLiteral("true") : QStringLiteral("false"));
}

EnterFrameEvent::EnterFrameEvent(double passedTime)
    : ClonedEvent(ENTER_FRAME)
    , _passedTime(passedTime)
{
}

ResizeEvent::ResizeEvent(double width, double height)
    : ClonedEvent(RESIZE)
    , _width(width)
    , _height(height)
{
}

} // namespace platform::display
