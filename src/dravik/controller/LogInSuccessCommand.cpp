/*
 * Runs the follow-up to a sign-in in a fixed order: alert, deep-link identity, push tags, then the
 * user report. The user's details are read from the shared user model at execution, so that model
 * must be filled before the event is sent.
 */
#include "dravik/controller/LogInSuccessCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IDeepLinkService.h"
#include "dravik/service/api/IPushService.h"
#include "dravik/service/api/IUserRestService.h"

namespace dravik {

// The deep-link and push services can be null, so each use of them is guarded.
LogInSuccessCommand::LogInSuccessCommand(platform::mvc::Injector& injector, std::shared_ptr<ContextEvent> event)
    : _event(std::move(event))
    , _userDataModel(injector.getInstance<UserDataModel>())
    , _deepLinkService(mappedService<IDeepLinkService>(injector))
    , _pushService(mappedService<IPushService>(injector))
    , _userRestService(injector.getInstance<IUserRestService>())
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void LogInSuccessCommand::execute()
{
    if (_event->type() != ContextEvent::STARTUP_LOGIN_SUCCEEDED)
        _bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGIN_SUCCESS));
    const UserDataModel& user = *_userDataModel;
    if (_deepLinkService)
        _deepLinkService->setUserId(user.floxID());
    // An unverified user gets no tag. A verified one is tagged by Facebook id and e-mail together,
    // or by e-mail alone when the id is empty.
    if (_pushService && user.isEmailVerified()) {
        if (!user.facebookId().isEmpty())
            _pushService->setFacebookTags(user.facebookId(), user.email());
        else
            _pushService->setEmailTag(user.email());
    }
    _userRestService->logUserInfo();
}

} // namespace dravik
