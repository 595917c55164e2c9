/*
 * Copies a screen request for the history and renders its identity as text; the item, filter and
 * list fields do not appear in that text.
 */
#include "dravik/controller/event/ShowScreenEvent.h"

#include "dravik/controller/event/EventText.h"

namespace dravik {

std::shared_ptr<ShowScreenEvent> ShowScreenEvent::cloneShowScreen() const
{
    auto copy = std::make_shared<ShowScreenEvent>(type(), _screenId, _screenTitle);
    // The constructor takes none of these public fields, so each is assigned by hand; a field
    // added to the class must be added here too.
    copy->itemVO = itemVO;
    copy->filterVO = filterVO;
    copy->showFilterHeader = showFilterHeader;
    copy->items = items;
    copy->offset = offset;
    copy->idOfCurrentItemInCategoryScreen = idOfCurrentItemInCategoryScreen;
    return copy;
}

QString ShowScreenEvent::toString() const
{
    return eventText("ShowScreenEvent",
        { { "type", type() }, { "screenId", _screenId }, { "screenTitle", _screenTitle },
            { "bubbles", flagText(bubbles()) }, { "cancelable", flagText(cancelable()) } });
}

} // namespace dravik
