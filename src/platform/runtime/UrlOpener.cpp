/*
 * Passes a URL to the installed handler, or to the desktop services when there is none.
 */
#include "platform/runtime/UrlOpener.h"

#include "platform/logging/Log.h"

#include <QDesktopServices>

namespace platform::runtime {

namespace {

std::function<bool(const QUrl&)>& handler()
{
    static std::function<bool(const QUrl&)> h;
    return h;
}

} // namespace

bool UrlOpener::openUrl(const QUrl& url)
{
    // A relative reference such as "page.html" can be valid to QUrl yet has no scheme, hence the
    // second test.
    if (!url.isValid() || url.scheme().isEmpty()) {
        logging::Log::getLogger().warn(QStringLiteral("runtime: not a URL to open"), { url.toString() });
        return false;
    }
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setHandler(std::function<bool(const QUrl&)> h)
{
    handler() = std::move(h);
}

} // namespace platform::runtime
