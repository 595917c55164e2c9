#include "dravik/config/DravikContext.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/util/GAnalyticsLoggerTarget.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StageClock.h"
#include "platform/extensions/AnalyticsExtension.h"
#include "platform/extensions/LaunchOptions.h"
#include "platform/logging/Log.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeClock.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvel"));
    QApplication::setApplicationVersion(dravik::ConfigModel::VERSION);

    // Analytics and its log target come first, so that everything after them is logged.
    platform::extensions::AnalyticsExtension::create(dravik::ConfigModel::gAnalyticsKey());
    platform::logging::Log::addTarget(std::make_shared<dravik::GAnalyticsLoggerTarget>());
    // A notification or a link that opened the app (--push JSON, --deep-link JSON), as a device reports them.
    platform::extensions::LaunchOptions::apply(QCoreApplication::arguments());

    // The device the window stands for (--device NAME or PARVEL_DEVICE) fixes the stage size and
    // the platform texts before anything reads them.
    platform::runtime::Runtime runtime(platform::runtime::DeviceProfile::fromCommandLine(QCoreApplication::arguments()));
    platform::animation::Animator::setShared(
        std::make_shared<platform::animation::Animator>(std::make_shared<platform::animation::StageClock>(runtime.stage())));

    std::unique_ptr<dravik::DravikTheme> theme;
    std::unique_ptr<dravik::DravikContext> context;
    const bool ok = platform::logging::guard("start-up", [&] {
        theme = std::make_unique<dravik::DravikTheme>();
        context = std::make_unique<dravik::DravikContext>(runtime.stage().get());
    });
    if (!ok)
        return 1;

    runtime.show();
    runtime.start();
    const int code = QApplication::exec();
    // Views and their mediators go before the context that made them.
    runtime.stop();
    runtime.stage()->removeChildren();
    context.reset();
    theme.reset();
    return code;
}
