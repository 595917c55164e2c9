/*
 * Rebuilds a user model event around the same item pointer, and renders it as text with the item
 * reduced to its id, or "null" when none is held.
 */
#include "dravik/controller/event/UserDataModelEvent.h"

#include "dravik/controller/event/EventText.h"

namespace dravik {

platform::mvc::EventPtr UserDataModelEvent::clone() const
{
    return std::make_shared<UserDataModelEvent>(type(), bubbles(), _itemVO);
}

QString UserDataModelEvent::toString() const
{
    return eventText("UserDataModelEvent",
        { { "type", type() }, { "bubbles", flagText(bubbles()) },
            { "item", _itemVO ? _itemVO->id() : QStringLiteral("null") } });
}

} // namespace dravik
