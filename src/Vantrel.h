#pragma once

#include "platform/mvc/EventDispatcher.h"

#include <QString>

#include <memory>

namespace platform::runtime {
class Runtime;
}
namespace dravik {
class DravikContext;
class RootPanel;
class SplashScreen;
class SplashAnimation;
} // namespace dravik

// The application's main class: it shows the launch image with its dots on the runtime's classic
// layer, starts the display list with the root panel, makes the context once the graphics context
// exists (and never again), and stops drawing while the app is in the background.
class Vantrel {
public:
    explicit Vantrel(platform::runtime::Runtime& runtime);
    Vantrel(const Vantrel&) = delete;
    Vantrel& operator=(const Vantrel&) = delete;
    // The views and their mediators go before the context.
    ~Vantrel();

    // Fades the launch image out over 1 s to the app's background colour and then removes it and
    // its dots. Again while it fades, or with no launch image: nothing more.
    static void hideSplash();

    // The launch file for a screen, or empty for none; forcesPortrait tells whether the device is
    // turned upright with it.
    struct LaunchImage {
        QString fileName;
        bool forcesPortrait = false;
    };
    static LaunchImage launchImageFor(bool iOS, int screenWidth, int screenHeight, bool portrait);

    // The graphics context was made (at start, and again after a loss): the context of the app is
    // made the first time only.
    void gpuContextCreatedHandler();

    dravik::DravikContext* context() const { return _context.get(); }
    const std::shared_ptr<dravik::RootPanel>& rootPanel() const { return _rootPanel; }
    static std::shared_ptr<dravik::SplashScreen> splash();
    static std::shared_ptr<dravik::SplashAnimation> dots();
    // Whether the stage's automatic orientation was switched off and upright portrait asked for.
    bool autoOrientsOff() const { return _autoOrientsOff; }
    bool forcedPortrait() const { return _forcedPortrait; }

private:
    void showLaunchImage();
    void addSplashAnimation();
    void initGpuLayer();
    static void removeSplash();

    platform::runtime::Runtime& _runtime;
    std::unique_ptr<dravik::DravikContext> _context;
    std::shared_ptr<dravik::RootPanel> _rootPanel;
    platform::mvc::ListenerGroup _runtimeListeners;
    bool _autoOrientsOff = false;
    bool _forcedPortrait = false;
};
