/*
 * Rebuilds and describes the history event.
 */
#include "dravik/controller/event/ScreenHistoryEvent.h"

#include "dravik/controller/event/EventText.h"

namespace dravik {

platform::mvc::EventPtr ScreenHistoryEvent::clone() const
{
    // There is no payload, so the type and both flags are all a clone needs.
    return std::make_shared<ScreenHistoryEvent>(type(), bubbles(), cancelable());
}

QString ScreenHistoryEvent::toString() const
{
    return eventText("ScreenHistoryEvent",
        { { "type", type() }, { "bubbles", flagText(bubbles()) }, { "cancelable", flagText(cancelable()) } });
}

} // namespace dravik
