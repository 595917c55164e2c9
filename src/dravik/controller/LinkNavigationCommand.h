#pragma once

#include "dravik/controller/event/LinkNavigationEvent.h"

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <QUrl>

#include <memory>

namespace dravik {

// Follows a link of the home page: a pop-up, a screen, a category with its brands, a collection,
// or a web address, which opens in the browser when it is an http or https address.
class LinkNavigationCommand : public platform::mvc::Command {
public:
    using EventType = LinkNavigationEvent;
    static inline const QString URL_NOT_OPENED = QStringLiteral("link_url_not_opened");

    LinkNavigationCommand(platform::mvc::Injector& injector, std::shared_ptr<LinkNavigationEvent> event);
    void execute() override;

    // Whether a link's address may open in the browser: an http or https address with a host.
    static bool isWebAddress(const QUrl& url);

private:
    void openUrl(const QString& address);

    std::shared_ptr<LinkNavigationEvent> _event;
    platform::mvc::Injector& _injector;
};

} // namespace dravik
