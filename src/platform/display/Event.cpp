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
    : mvc::Event(std::move(type), bubbles)
    , _data(std::move(data))
{
}

// A copy starts fresh: no target, not stopped, not travelling.
Event::Event(const Event& other)
    : mvc::Event(other)
    , _data(other._data)
{
}

std::shared_ptr<mvc::Event> Event::clone() const
{
    return std::shared_ptr<Event>(new Event(*this));
}

QString Event::toString() const
{
    return QStringLiteral("[Event type=\"%1\" bubbles=%2]")
        .arg(type(), bubbles() ? QStringLiteral("true") : QStringLiteral("false"));
}

EnterFrameEvent::EnterFrameEvent(double passedTime)
    : Event(ENTER_FRAME)
    , _passedTime(passedTime)
{
}

std::shared_ptr<mvc::Event> EnterFrameEvent::clone() const
{
    return std::make_shared<EnterFrameEvent>(_passedTime);
}

ResizeEvent::ResizeEvent(double width, double height)
    : Event(RESIZE)
    , _width(width)
    , _height(height)
{
}

std::shared_ptr<mvc::Event> ResizeEvent::clone() const
{
    return std::make_shared<ResizeEvent>(_width, _height);
}

} // namespace platform::display
