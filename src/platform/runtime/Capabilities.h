#pragma once

#include <QString>

#include <optional>

namespace platform::runtime {

// What the runtime tells of the device it runs on. The manufacturer text contains "iOS" on iOS
// devices; the version text begins with "AND" on Android and "IOS" on iOS, and with neither on a
// desktop. Unset values come from the host; a device profile (or a test) may set any of them.
class Capabilities {
public:
    static QString manufacturer();
    static QString version();
    static int screenResolutionX(); // pixels
    static int screenResolutionY(); // pixels
    static int screenDPI();
    // Whether the device is a tablet, when something (a device profile) said so.
    static std::optional<bool> isTablet();

    static void setManufacturer(const QString& manufacturer);
    static void setVersion(const QString& version);
    static void setScreenResolution(int width, int height);
    static void setScreenDPI(int dpi);
    static void setTablet(bool tablet);
    // Back to what the host reports.
    static void reset();

    // The three-letter platform code the version text starts with on this host: "AND", "IOS",
    // "WIN", "MAC" or "LNX".
    static QString hostPlatformCode();
};

} // namespace platform::runtime
