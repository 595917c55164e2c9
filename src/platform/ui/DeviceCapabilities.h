#pragma once

#include <QString>

#include <optional>

namespace platform::ui {

// What the toolkit knows of the device: its DPI and whether it counts as a tablet. Unset, it
// reads the runtime's capabilities (which a device profile may have set).
class DeviceCapabilities {
public:
    struct Device {
        int dpi = 0;
        int screenWidth = 0;  // pixels
        int screenHeight = 0; // pixels
        std::optional<bool> tablet; // unset: by the screen's size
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
