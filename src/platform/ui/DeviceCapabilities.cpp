#include "platform/ui/DeviceCapabilities.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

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
    d.dpi = 96;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        d.dpi = std::max(1, static_cast<int>(std::lround(screen->physicalDotsPerInch())));
        const QSize size = screen->size() * screen->devicePixelRatio();
        d.screenWidth = size.width();
        d.screenHeight = size.height();
    }
    return d;
}

bool DeviceCapabilities::isTablet()
{
    return isTablet(device());
}

bool DeviceCapabilities::isTablet(const Device& d)
{
    if (d.dpi <= 0)
        return false;
    const double shorter = std::min(d.screenWidth, d.screenHeight) / static_cast<double>(d.dpi);
    return shorter >= TABLET_MINIMUM_SHORT_SIDE_INCHES;
}

} // namespace platform::ui
