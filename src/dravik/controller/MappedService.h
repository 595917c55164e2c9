#pragma once

#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// The service mapped for T, or null where the context maps none (the native-extension services
// are left out of builds and tests that do without them).
template <class T>
std::shared_ptr<T> mappedService(platform::mvc::Injector& injector)
{
    return injector.hasMapping<T>() ? injector.getInstance<T>() : nullptr;
}

} // namespace dravik
