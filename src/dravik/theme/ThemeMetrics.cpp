/*
 * Derives the interface sizes from the screen density. ThemeEnvironment::current() gathers the
 * device facts, compute() turns them into one scale, and forScale() applies that scale to the
 * design values.
 */
#include "dravik/theme/ThemeMetrics.h"

#include "platform/runtime/Capabilities.h"
#include "platform/ui/DeviceCapabilities.h"

#include <cmath>

namespace dravik {

int ThemeMetrics::metric(double designValue, double scale)
{
    // 45 at scale 0.5 gives 22.5, which becomes 23; fontSize() would cut the same value to 22.
    return static_cast<int>(std::floor(designValue * scale + 0.5));
}

int ThemeMetrics::fontSize(double designValue, double scale)
{
    return static_cast<int>(designValue * scale);
}

ThemeMetrics ThemeMetrics::forScale(double scale)
{
    ThemeMetrics m;
    m.scale = scale;
    m.popUpFillSize = metric(552, scale);
    m.gridAndHalfSize = metric(144, scale);
    m.gridSize = metric(96, scale);
    m.controlSize = metric(45, scale);
    m.quarterGridSize = metric(24, scale);
    m.gutterSize = metric(22, scale);
    m.smallGutterSize = metric(11, scale);
    m.sixteenthGridSize = metric(6, scale);
    m.twelfthGridSize = metric(8, scale);
    m.scrollBarGutterSize = metric(4, scale);
    m.headerFontSize = fontSize(40, scale);
    m.headerSmallFontSize = fontSize(25, scale);
    m.textFiledFontSize = fontSize(30, scale);
    m.smallFiledFontSize = fontSize(15, scale);
    return m;
}

ThemeMetrics ThemeMetrics::compute(const ThemeEnvironment& env)
{
    const double nativeFactor = env.highResolution ? env.nativeContentScaleFactor : 1.0;
    // A factor of zero or less leaves the density unchanged instead of dividing by it.
    const double divisor = nativeFactor > 0 && env.contentScaleFactor > 0 ? env.contentScaleFactor / nativeFactor : 1.0;
    const int effectiveDpi = static_cast<int>(env.deviceDpi / divisor);
    // A tablet is its own reference, so its scale is 1. A phone is measured against 326: 652 dpi
    // gives scale 2, and with a divisor of 2 it gives 326 and scale 1.
    const int original = env.isTablet ? effectiveDpi : ORIGINAL_DPI_IPHONE_RETINA;
    ThemeMetrics m = forScale(original > 0 ? static_cast<double>(effectiveDpi) / original : 1.0);
    m.originalDPI = original;
    return m;
}

ThemeEnvironment ThemeEnvironment::current()
{
    // The content scale factors, the high-resolution flag and the stage keep their defaults here;
    // a caller that needs others sets them afterwards.
    ThemeEnvironment env;
    const auto device = platform::ui::DeviceCapabilities::device();
    env.deviceDpi = device.dpi;
    env.isTablet = platform::ui::DeviceCapabilities::isTablet(device);
    env.runtimeVersion = platform::runtime::Capabilities::version();
    return env;
}

} // namespace dravik
