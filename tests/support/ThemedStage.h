#pragma once

// The app's theme on an offscreen stage of a device profile, with animations on a manual clock.
// Header only: the helper library does not link the app.
//
//   test::ThemedStage themed("androidphone");
//   themed.stage()->addChild(view);
//   themed.frames(30);            // 30 display frames (the stage's and the animation clock's), then drawn
//   themed.seconds(0.3);          // the same, for that long
//   themed.screen.save("name");   // the picture, for review

#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include "dravik/theme/DravikTheme.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/PopUpManager.h"

#include <cmath>
#include <memory>

namespace test {

class ThemedStage {
public:
    explicit ThemedStage(const QString& device = QStringLiteral("androidphone"))
        : profile(platform::runtime::DeviceProfile::byName(device).value_or(
              platform::runtime::DeviceProfile::desktopDefault()))
        , screen(profile.screenWidth, profile.screenHeight)
        , touch(screen.stage())
        , clock(std::make_shared<platform::animation::ManualClock>())
        , previousAnimator(
              platform::animation::Animator::setShared(std::make_shared<platform::animation::Animator>(clock)))
    {
        profile.apply();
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
        platform::ui::PopUpManager::removeAllPopUps(true);
        screen.stage()->removeChildren(true);
        platform::ui::PopUpManager::setRoot(nullptr);
        theme.reset();
        platform::animation::Animator::setShared(previousAnimator);
        platform::runtime::DeviceProfile::desktopDefault().apply();
    }

    const std::shared_ptr<platform::display::Stage>& stage() const { return screen.stage(); }

    // Display frames of 1/60 s on the stage and on the animation clock together; the last one is
    // drawn, so that what is shown is laid out (controls validate when they are drawn).
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            screen.advanceFrames(1);
            clock->advanceFrames(1);
        }
        screen.render();
    }
    void seconds(double s) { frames(static_cast<int>(std::ceil(s * 60 - 1e-9))); }

    platform::runtime::DeviceProfile profile;
    OffscreenStage screen;
    TouchDriver touch;
    std::shared_ptr<platform::animation::ManualClock> clock;
    std::shared_ptr<platform::animation::Animator> previousAnimator;
    std::unique_ptr<dravik::DravikTheme> theme;
};

} // namespace test
