/*
 * Builds the offscreen screen, touch driver and theme from one device profile and swaps the shared
 * animator for one driven by a manual clock. Animations then move only when a test calls pass(),
 * which steps the clock and the screen together. The shared animator and the pop-up root are
 * global state, so the destructor hands the earlier animator back.
 */
#pragma once

// An offscreen stage of a device profile with the app's theme on it and the animations on a
// manual clock, for the item browsing views.

#include "dravik/theme/DravikTheme.h"
#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/PopUpManager.h"

#include <memory>

class ThemedStage {
public:
    // The device name must be a known profile, since the lookup result is dereferenced unchecked.
    explicit ThemedStage(const QString& device = QStringLiteral("androidphone"))
        : profile(*platform::runtime::DeviceProfile::byName(device))
        , screen(profile.screenWidth, profile.screenHeight)
        , touch(screen.stage())
    {
        previous = platform::animation::Animator::setShared(std::make_shared<platform::animation::Animator>(clock));
        dravik::ThemeEnvironment env;
        env.deviceDpi = profile.dpi;
        env.isTablet = profile.tablet;
        env.runtimeVersion = profile.version;
        env.stage = screen.stage();
        theme = std::make_unique<dravik::DravikTheme>(env);
        platform::ui::PopUpManager::setRoot(screen.stage());
    }
    ~ThemedStage()
    {
        // The children leave while this stage's animator is still the shared one.
        screen.stage()->removeChildren(true);
        platform::animation::Animator::setShared(previous);
    }

    // Lets time pass on the animation clock in display frames, drawing after them.
    void pass(double seconds)
    {
        // Rounds to the nearest frame at 60 a second: 0.5 s gives 30 frames, 0.02 s gives one.
        const int frames = int(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock->advanceFrames(1);
            screen.advanceFrames(1);
        }
        screen.render();
    }

    const std::shared_ptr<platform::display::Stage>& stage() const { return screen.stage(); }
    double width() const { return screen.width(); }
    double height() const { return screen.height(); }

    // Members initialise in this order: the screen takes its size from the profile, and the touch
    // driver needs the screen's stage.
    platform::runtime::DeviceProfile profile;
    std::shared_ptr<platform::animation::ManualClock> clock = std::make_shared<platform::animation::ManualClock>();
    std::shared_ptr<platform::animation::Animator> previous;
    test::OffscreenStage screen;
    test::TouchDriver touch;
    std::unique_ptr<dravik::DravikTheme> theme;
};
