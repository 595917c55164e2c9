#pragma once

#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IFloxService.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// What the commands of the user's actions on an item share: their event, the user refreshed from
// the backend before any decision, the pending action and the bus. A command runs once, inside the
// dispatch of its event, so the injector outlives it.
template <class Event> class UserActionCommand : public platform::mvc::Command {
public:
    using EventType = Event;

    UserActionCommand(platform::mvc::Injector& injector, std::shared_ptr<Event> event)
        : _event(std::move(event))
        , _injector(injector)
        , _floxService(injector.getInstance<IFloxService>())
        , _userDataModel(injector.getInstance<UserDataModel>())
        , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
    {
    }

protected:
    // Copies the backend's current player into the user model.
    void refreshUser() { _floxService->updateUserData(); }
    // Keeps this command's event as the pending action, then asks for the sign-in that it needs.
    void waitForSignIn(const platform::mvc::EventPtr& signInRequest)
    {
        _injector.getInstance<UserActionModel>()->setPopupCloseAction(_event);
        _bus->dispatchEvent(signInRequest);
    }
    void dispatch(const platform::mvc::EventPtr& event) { _bus->dispatchEvent(event); }

    std::shared_ptr<Event> _event;
    platform::mvc::Injector& _injector;
    std::shared_ptr<IFloxService> _floxService;
    std::shared_ptr<UserDataModel> _userDataModel;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
