#pragma once

#include <QString>

namespace platform::ui {

// What the toolkit knows of the device: its DPI and whether it counts as a tablet. The runtime
// sets it from the device profile; unset, the primary screen is read.
class DeviceCapabilities {
public:
    struct Device {
        int dpi = 0;
        int screenWidth = 0;  // pixels
        int screenHeight = 0; // pixels
    };

    // A screen whose shorter side is at least this many inches counts as a tablet. The shorter
    // side, not the diagonal: a tall phone's diagonal reaches small tablets'.
    static constexpr double TABLET_MINIMUM_SHORT_SIDE_INCHES = 3.0;

    static void setDevice(const Device& device);
    static void reset();
    static Device device();

    static int dpi() { return device().dpi; }
    static bool isTablet();
    static bool isTablet(const Device& device);
};

} // namespace platform::ui
