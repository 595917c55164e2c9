/*
 * Posts the item held in SharedItemModel to the user's wall, with the post title and link taken
 * from the configuration, then closes the pop-up. What counts is a non-empty Facebook id in the
 * user data; being signed in some other way is not enough.
 */
#include "dravik/controller/FacebookShareCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/SharedItemModel.h"
#include "dravik/service/api/IFacebookService.h"

namespace dravik {

void FacebookShareCommand::execute()
{
    refreshUser();
    if (_userDataModel->facebookId().isEmpty()) {
        waitForSignIn(
            std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED, "", ""));
        return;
    }
    const ConfigModel& config = *_injector.getInstance<ConfigModel>();
    const SharedItemModel& shared = *_injector.getInstance<SharedItemModel>();
    if (const auto facebook = mappedService<IFacebookService>(_injector))
        facebook->postOnWall(config.fbPostTitle(), shared.title(), config.fbPostURL(), shared.url());
    // Closes the pop-up without reading a result from postOnWall().
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
}

} // namespace dravik
