/*
 * Rebuilds a share event from its type and three payload strings, and renders those fields with
 * the two event flags as one text through eventText().
 */
#include "dravik/controller/event/ShareEvent.h"

#include "dravik/controller/event/EventText.h"

namespace dravik {

platform::mvc::EventPtr ShareEvent::clone() const
{
    return std::make_shared<ShareEvent>(type(), _itemID, _url, _title);
}

QString ShareEvent::toString() const
{
    return eventText("ShareEvent",
        { { "itemID", _itemID }, { "type", type() }, { "url", _url }, { "title", _title },
            { "bubbles", flagText(bubbles()) }, { "cancelable", flagText(cancelable()) } });
}

} // namespace dravik
