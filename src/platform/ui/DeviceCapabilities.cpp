/*
 * Answers what the screen's dpi and pixel size are and whether it counts as a tablet. One
 * process-wide override, once set, replaces the runtime's values as a whole until it is reset;
 * without it each call reads the runtime afresh.
 */
#include "platform/ui/DeviceCapabilities.h"

#include "platform/runtime/Capabilities.h"

#include <algorithm>

namespace platform::ui {

namespace {
std::optional<DeviceCapabilities::Device>& configured()
{
    static std::optional<DeviceCapabilities::Device> device;
    return device;
}
}

void DeviceCapabilities::setDevice(const Device& device)
{
    configured() = device;
}

void DeviceCapabilities::reset()
{
    configured().reset();
}

DeviceCapabilities::Device DeviceCapabilities::device()
{
    if (configured())
        return *configured();
    Device d;
    d.dpi = runtime::Capabilities::screenDPI();
    d.screenWidth = runtime::Capabilities::screenResolutionX();
    d.screenHeight = runtime::Capabilities::screenResolutionY();
    return d;
}

bool DeviceCapabilities::isTablet()
{
    return isTablet(device());
}

bool DeviceCapabilities::isTablet(const Device& d)
{
    // An explicit flag wins over the measured size, even where dpi is 0.
    if (d.tablet)
        return *d.tablet;
    if (d.dpi <= 0)
        return false;
    // The cast keeps the division fractional: 800 x 1280 pixels at 320 dpi gives 2.5 inches, not a
    // tablet; at 160 dpi it gives 5, a tablet.
    const double shorter = std::min(d.screenWidth, d.screenHeight) / static_cast<double>(d.dpi);
    return shorter >= TABLET_MINIMUM_SHORT_SIDE_INCHES;
}

} // namespace platform::ui
