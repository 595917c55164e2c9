/*
 * Walks the command line and hands option values to the push and deep-link extensions in the order
 * they appear. A value is either the next argument or the text after '='. Arguments matching
 * neither option are skipped silently.
 */
#include "platform/extensions/LaunchOptions.h"

#include "platform/extensions/DeepLinkExtension.h"
#include "platform/extensions/PushExtension.h"
#include "platform/logging/Log.h"

namespace platform::extensions {

namespace {

const QString PushOption = QStringLiteral("--push");
const QString DeepLinkOption = QStringLiteral("--deep-link");

void handOver(const QString& option, const QString& value)
{
    if (option == DeepLinkOption) {
        DeepLinkExtension::handLinkData(value);
        return;
    }
    // Delivered with foreground left false, so it is reported as a notification that resumed the
    // application.
    if (const auto notification = PushNotification::fromJson(value.toUtf8()))
        PushExtension::deliver(*notification);
    else
        logging::Log::getLogger().warn(QStringLiteral("extensions: --push takes a JSON object"), { value });
}

} // namespace

void LaunchOptions::apply(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString argument = arguments.at(i);
        for (const QString& option : { PushOption, DeepLinkOption }) {
            if (argument == option) {
                // The increment consumes the value, so the outer loop does not read it as an
                // option.
                if (i + 1 < arguments.size())
                    handOver(option, arguments.at(++i));
                else
                    logging::Log::getLogger().warn(
                        QStringLiteral("extensions: %1 needs a value").arg(option));
                break;
            }
            if (argument.startsWith(option + QLatin1Char('='))) {
                // The extra 1 skips the '=': for "--push={}" the option has 6 characters, and
                // mid(7) gives "{}".
                handOver(option, argument.mid(option.size() + 1));
                break;
            }
        }
    }
}

} // namespace platform::extensions
