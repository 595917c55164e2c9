#pragma once

#include <QString>

#include <memory>

namespace platform::display {
class Stage;
}

namespace dravik {

// What the theme reads of the device and the runtime when it is built.
struct ThemeEnvironment {
    int deviceDpi = 326;
    bool isTablet = false;
    QString runtimeVersion;            // "AND …" on Android, "IOS …" on iOS
    double contentScaleFactor = 1;     // the display list's
    double nativeContentScaleFactor = 1;
    bool highResolution = false;       // the display list runs with a high-resolution back buffer
    std::weak_ptr<platform::display::Stage> stage; // coloured by the theme; unset: the runtime's

    // From the toolkit's device capabilities and the runtime.
    static ThemeEnvironment current();
};

} // namespace dravik
