/*
 * Rebuilds and describes the buy request.
 */
#include "dravik/controller/event/ItemRequestEvent.h"

#include "dravik/controller/event/EventText.h"

namespace dravik {

platform::mvc::EventPtr ItemRequestEvent::clone() const
{
    // Only the type and the item pointer carry over; the flags take the base's defaults.
    return std::make_shared<ItemRequestEvent>(type(), _itemVO);
}

QString ItemRequestEvent::toString() const
{
    // A missing item is printed as "null".
    return eventText("ItemRequestEvent",
        { { "item", _itemVO ? _itemVO->id() : QStringLiteral("null") }, { "type", type() },
            { "bubbles", flagText(bubbles()) }, { "cancelable", flagText(cancelable()) } });
}

} // namespace dravik
