/*
 * Rebuilds and describes the like event.
 */
#include "dravik/controller/event/ItemLikeChangeEvent.h"

#include "dravik/controller/event/EventText.h"

namespace dravik {

platform::mvc::EventPtr ItemLikeChangeEvent::clone() const
{
    // The clone shares the same item object. The constructor takes no flags, so bubbles and
    // cancelable come from the base's defaults.
    return std::make_shared<ItemLikeChangeEvent>(type(), _itemVO, _liked);
}

QString ItemLikeChangeEvent::toString() const
{
    return eventText("ItemLikeChangeEvent",
        { { "item", _itemVO ? _itemVO->id() : QStringLiteral("null") }, { "type", type() },
            { "liked", flagText(_liked) }, { "bubbles", flagText(bubbles()) },
            { "cancelable", flagText(cancelable()) } });
}

} // namespace dravik
