#include "dravik/config/DravikContext.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/util/GAnalyticsLoggerTarget.h"
#include "platform/extensions/AnalyticsExtension.h"
#include "platform/extensions/LaunchOptions.h"
#include "platform/logging/Log.h"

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

    // The display list and the launch image join here; until then the context has no view.
    std::unique_ptr<dravik::DravikContext> context;
    const bool ok = platform::logging::guard("start-up", [&] { context = std::make_unique<dravik::DravikContext>(); });
    QCoreApplication::processEvents();
    return ok ? 0 : 1;
}
