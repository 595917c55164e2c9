/*
 * Checks the user in two stages before a purchase and leaves early at the first that fails.
 * refreshUser() comes first, so both checks read the user data as it stands after that call.
 */
#include "dravik/controller/CallToBuyCommand.h"

#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

void CallToBuyCommand::execute()
{
    refreshUser();
    if (!_userDataModel->isSignedIn()) {
        waitForSignIn(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED, "", ""));
        return;
    }
    if (!_userDataModel->isEmailVerified()) {
        _floxService->forceCheckEmailVerified();
        return;
    }
    // Dropped before the order screen is asked for; left set, it would make BackButtonCommand
    // close item details instead of stepping back.
    _injector.getInstance<NavigationAndScreensModel>()->isItemInfo = false;
    auto show = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::ITEM_ORDER_SCREEN);
    show->itemVO = _event->itemVO();
    dispatch(show);
}

} // namespace dravik
