/*
 * Routes a link to a pop-up, a screen, a web page or a collection, by the navigation type it
 * carries. Pop-ups, screens and collections go by way of the bus, while a web address goes to the
 * platform's opener once isWebAddress() accepts it. An event without a link, or with a type that
 * matches no branch, does nothing.
 */
#include "dravik/controller/LinkNavigationCommand.h"

#include "dravik/controller/NavigationRequests.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/logging/Log.h"
#include "platform/runtime/UrlOpener.h"

#include <QUrl>
#include <QVariantMap>

namespace dravik {

LinkNavigationCommand::LinkNavigationCommand(
    platform::mvc::Injector& injector, std::shared_ptr<LinkNavigationEvent> event)
    : _event(std::move(event))
    , _injector(injector)
{
}

void LinkNavigationCommand::execute()
{
    if (!_event->linkNavigation)
        return;
    const LinkNavigationVO& link = *_event->linkNavigation;
    auto& bus = *_injector.getInstance<platform::mvc::IEventDispatcher>();
    if (link.navigationType == LinkNavigationVO::NAVIGATION_POPUP) {
        bus.dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, link.navigationTarget));
    } else if (link.navigationType == LinkNavigationVO::NAVIGATION_SCREEN) {
        // The category screen is built from the inventory model with a category and brand, so it
        // takes its own path; when no event comes back, nothing is shown.
        if (link.navigationTarget != ScreensNames::CATEGORY_SCREEN) {
            bus.dispatchEvent(
                std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, link.navigationTarget));
        } else if (const auto show = NavigationRequests::categoryScreen(
                       *_injector.getInstance<InventoryModel>(), link.additionalData, link.brand)) {
            bus.dispatchEvent(show);
        }
    } else if (link.navigationType == LinkNavigationVO::NAVIGATION_URL) {
        openUrl(link.navigationTarget);
    } else if (link.navigationType == LinkNavigationVO::NAVIGATION_COLLECTION) {
        // Uses the same helper as DeepLinkInitiatedCommand, with the target and the additional
        // data in place of its two pieces.
        NavigationRequests::showCollection(bus, link.navigationTarget, link.additionalData);
    }
}

// A mailto or file address fails on its scheme, and a relative path such as "sale/shoes" fails
// because its scheme is empty. An http address without a host is refused as well.
bool LinkNavigationCommand::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

void LinkNavigationCommand::openUrl(const QString& address)
{
    // StrictMode leaves malformed input invalid instead of repairing it, so it fails the check
    // below.
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        // A link of the server's home page opens nothing but web pages.
        platform::logging::Log::getLogger().warn(
            URL_NOT_OPENED, { QVariantMap { { QStringLiteral("url"), address } } });
        return;
    }
    platform::runtime::UrlOpener::openUrl(url);
}

} // namespace dravik
