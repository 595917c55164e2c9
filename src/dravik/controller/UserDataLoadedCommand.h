#pragma once

#include "dravik/controller/event/UserDataLoadedEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class InventoryModel;
class UserDataModel;

// The home page arrived: categories, home page, then the first screen. Or the likes arrived:
// merged by id into the user's likes, which the loaded items then show.
class UserDataLoadedCommand : public platform::mvc::Command {
public:
    using EventType = UserDataLoadedEvent;

    UserDataLoadedCommand(platform::mvc::Injector& injector, std::shared_ptr<UserDataLoadedEvent> event);
    void execute() override;

private:
    void homePageLoaded();
    void likesLoaded();

    std::shared_ptr<UserDataLoadedEvent> _event;
    std::shared_ptr<UserDataModel> _userDataModel;
    std::shared_ptr<InventoryModel> _inventoryModel;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
