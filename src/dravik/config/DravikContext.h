#pragma once

#include "platform/mvc/Context.h"

namespace dravik {

// The application's context: built once, when the display list exists, and kept for the run.
// It wires models, services, commands and mediators and then announces "MVC_INIT_COMPLETE".
class DravikContext : public platform::mvc::Context {
public:
    // gpuLayer is the display list the mediators follow; null until the display list exists.
    explicit DravikContext(platform::mvc::IViewLifecycleSource* gpuLayer = nullptr);
};

} // namespace dravik
