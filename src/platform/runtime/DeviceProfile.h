#pragma once

// The device the runtime stands for: screen size in pixels, DPI, tablet or phone, and the
// platform texts (manufacturer and version) that the platform tests of the app read.
//
//   DeviceProfile::byName("iphone5")            // case and '-', '_', ' ' ignored; nullopt if unknown
//   DeviceProfile::fromCommandLine(args)         // --device NAME (or --device=NAME), else $PARVEL_DEVICE,
//                                                 // else the desktop default; unknown names are logged
//   DeviceProfile::all()                         // every profile, in a fixed order
//   profile.apply()                              // Capabilities now report this device
//
// The version text starts with "IOS" on iOS profiles and "AND" on Android ones; the desktop
// default has neither, and its manufacturer does not contain "iOS".

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace platform::runtime {

struct DeviceProfile {
    enum class Os { Desktop, IOS, Android };

    QString name; // the key for --device
    QString displayName;
    int screenWidth = 0;
    int screenHeight = 0;
    int dpi = 0;
    bool tablet = false;
    Os os = Os::Desktop;
    QString manufacturer;
    QString version;

    // Device pixels per CSS pixel, as a browser on this device would take them.
    double pixelRatio() const { return dpi > 0 ? std::max(1.0, std::round(dpi / 160.0)) : 1.0; }

    bool isIOS() const { return os == Os::IOS; }
    bool isAndroid() const { return os == Os::Android; }

    static const std::vector<DeviceProfile>& all();
    static std::optional<DeviceProfile> byName(const QString& name);
    static const DeviceProfile& desktopDefault();
    static DeviceProfile fromCommandLine(const QStringList& arguments);

    // Makes this the device the runtime reports (Capabilities) and current().
    void apply() const;
    // The profile applied last, or the desktop default.
    static const DeviceProfile& current();
};

} // namespace platform::runtime
