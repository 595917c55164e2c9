#pragma once

// The app as main() runs it, in one object: the analytics log target, the launch data of the
// command line (--push, --deep-link), the runtime of the chosen device (--device), the animation
// clock, and the main class (launch image, root panel with the theme, context). The end-to-end tests start the same object in-process, on a
// clock of their own.
//
//   ParvelApp app(QCoreApplication::arguments());
//   if (!app.start()) return 1;
//   app.runtime().show(); app.runtime().start();

#include "Vantrel.h"

#include "platform/animation/AnimationClock.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Runtime.h"

#include <QStringList>

#include <memory>

namespace platform::logging {
class ILogTarget;
}

namespace dravik {
class DravikContext;
} // namespace dravik

class ParvelApp {
public:
    // Without a clock, animations and delayed calls run on the stage's frames.
    explicit ParvelApp(
        const QStringList& arguments, std::shared_ptr<platform::animation::AnimationClock> clock = {});
    ParvelApp(const ParvelApp&) = delete;
    ParvelApp& operator=(const ParvelApp&) = delete;
    // Views and their mediators go before the context that made them.
    ~ParvelApp();

    // The theme and the context; false (logged) when start-up failed.
    bool start();

    platform::runtime::Runtime& runtime() { return *_runtime; }
    dravik::DravikContext* context() const { return _main ? _main->context() : nullptr; }
    Vantrel* main() const { return _main.get(); }

private:
    // The analytics extension and the log target that sends every level to it.
    void initLogging();

    std::shared_ptr<platform::logging::ILogTarget> _logTarget;
    std::unique_ptr<platform::runtime::Runtime> _runtime;
    std::shared_ptr<platform::animation::Animator> _previousAnimator;
    std::unique_ptr<Vantrel> _main;
};
