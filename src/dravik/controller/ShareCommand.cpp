/*
 * Refreshes the user, then copies the event's id, address and title to the shared-item model
 * before requesting the pop-up.
 */
#include "dravik/controller/ShareCommand.h"

#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/SharedItemModel.h"
#include "dravik/view/consts/PopupNames.h"

namespace dravik {

void ShareCommand::execute()
{
    refreshUser();
    SharedItemModel& shared = *_injector.getInstance<SharedItemModel>();
    // Filled first, because the pop-up request carries only a name.
    shared.setId(_event->itemID());
    shared.setUrl(_event->url());
    shared.setTitle(_event->title());
    dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_SHARE));
}

} // namespace dravik
