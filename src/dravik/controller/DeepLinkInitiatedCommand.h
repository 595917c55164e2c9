#pragma once

#include "dravik/controller/event/DeepLinkEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// Carries out the action of the link that opened the application: an item, a category with its
// brands, or a collection. Other actions do nothing.
class DeepLinkInitiatedCommand : public platform::mvc::Command {
public:
    using EventType = DeepLinkEvent;

    DeepLinkInitiatedCommand(platform::mvc::Injector& injector, std::shared_ptr<DeepLinkEvent> event);
    void execute() override;

private:
    std::shared_ptr<DeepLinkEvent> _event;
    platform::mvc::Injector& _injector;
};

} // namespace dravik
