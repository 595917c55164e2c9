#pragma once

#include "platform/mvc/Injector.h"

namespace dravik {

// Maps every service interface to one singleton of its implementation, made on first injection.
class ServicesConfig {
public:
    explicit ServicesConfig(platform::mvc::Injector& injector);
    void configure();

private:
    platform::mvc::Injector& _injector;
};

} // namespace dravik
