/*
 * Starts the whole set-up by passing the display list and BootstrapConfig to initialize.
 */
#include "dravik/config/DravikContext.h"

#include "dravik/config/BootstrapConfig.h"

namespace dravik {

DravikContext::DravikContext(platform::mvc::IViewLifecycleSource* gpuLayer)
{
    initialize<BootstrapConfig>(gpuLayer);
}

} // namespace dravik
