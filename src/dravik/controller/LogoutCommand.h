#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class IDeepLinkService;
class IFacebookService;
class IFloxService;
class IPushService;
class InventoryModel;
class ScreenHistoryModel;
class UserActionModel;
class UserDataModel;

// Signs out of Facebook, the backend, the push tags and deep links; empties the likes, leaves an
// order screen once the logout alert closes, and loads the whole catalogue afresh.
class LogoutCommand : public platform::mvc::Command {
public:
    explicit LogoutCommand(platform::mvc::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<UserDataModel> _userDataModel;
    std::shared_ptr<InventoryModel> _inventoryModel;
    std::shared_ptr<ScreenHistoryModel> _screenHistoryModel;
    std::shared_ptr<UserActionModel> _userActionModel;
    std::shared_ptr<IFloxService> _floxService;
    std::shared_ptr<IFacebookService> _facebookService;
    std::shared_ptr<IPushService> _pushService;
    std::shared_ptr<IDeepLinkService> _deepLinkService;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
