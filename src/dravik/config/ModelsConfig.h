#pragma once

#include "platform/mvc/Injector.h"

namespace dravik {

// Maps every model by its own class as a singleton, made on its first injection.
class ModelsConfig {
public:
    explicit ModelsConfig(platform::mvc::Injector& injector);
    void configure();

private:
    platform::mvc::Injector& _injector;
};

} // namespace dravik
