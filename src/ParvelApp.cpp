#include "ParvelApp.h"

#include "dravik/config/DravikContext.h"
#include "dravik/model/ConfigModel.h"
#include "Vantrel.h"
#include "dravik/util/GAnalyticsLoggerTarget.h"
#include "platform/animation/StageClock.h"
#include "platform/extensions/AnalyticsExtension.h"
#include "platform/extensions/LaunchOptions.h"
#include "platform/logging/Log.h"
#include "platform/runtime/DeviceProfile.h"

ParvelApp::ParvelApp(const QStringList& arguments, std::shared_ptr<platform::animation::AnimationClock> clock)
{
    // Analytics and its log target come first, so that everything after them is logged.
    initLogging();
    // A notification or a link that opened the app, as a device reports them.
    platform::extensions::LaunchOptions::apply(arguments);

    // The device the window stands for fixes the stage size and the platform texts before
    // anything reads them.
    _runtime = std::make_unique<platform::runtime::Runtime>(platform::runtime::DeviceProfile::fromCommandLine(arguments));
    if (!clock)
        clock = std::make_shared<platform::animation::StageClock>(_runtime->stage());
    _previousAnimator = platform::animation::Animator::setShared(std::make_shared<platform::animation::Animator>(clock));
}

void ParvelApp::initLogging()
{
    platform::extensions::AnalyticsExtension::create(dravik::ConfigModel::gAnalyticsKey());
    _logTarget = std::make_shared<dravik::GAnalyticsLoggerTarget>();
    platform::logging::Log::addTarget(_logTarget);
}

ParvelApp::~ParvelApp()
{
    _runtime->stop();
    _main.reset();
    platform::animation::Animator::setShared(_previousAnimator);
    _runtime.reset();
    platform::logging::Log::removeTarget(_logTarget);
    platform::extensions::AnalyticsExtension::destroy();
}

bool ParvelApp::start()
{
    return platform::logging::guard("start-up", [&] {
        // The main class shows the launch image, puts the root panel (which makes the theme) on
        // the stage and makes the context.
        _main = std::make_unique<Vantrel>(*_runtime);
    });
}
