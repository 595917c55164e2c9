#pragma once

#include "platform/mvc/Context.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// Configures the four tables in their order, then announces "MVC_INIT_COMPLETE" on the bus.
class BootstrapConfig {
public:
    explicit BootstrapConfig(platform::mvc::Injector& injector);
    void configure();

private:
    std::shared_ptr<platform::mvc::Context> _context;
    std::shared_ptr<platform::mvc::IEventDispatcher> _eventDispatcher;
};

} // namespace dravik
