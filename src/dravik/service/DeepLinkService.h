#pragma once

#include "dravik/service/api/IDeepLinkService.h"

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace platform::extensions {
class DeepLinkSession;
}

namespace dravik {

// Connects the application to the hosted deep-link service. The action of the link that opened
// the application is raised as "deep_link_initiated", each time the service reports it.
class DeepLinkService : public IDeepLinkService {
public:
    static inline const QString PARSE_ERROR = QStringLiteral("Error parsing deep link data");

    explicit DeepLinkService(platform::mvc::Injector& injector);

    // Once per run; when no session can be made the service stays inactive.
    void init() override;
    void setUserId(const QString& id) override;
    void logout() override;

    bool isActive() const { return static_cast<bool>(_session); }

private:
    void onLinkData(const QString& data);

    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    std::shared_ptr<platform::extensions::DeepLinkSession> _session;
    platform::mvc::ListenerGroup _listeners;
    bool _initialised = false;
};

} // namespace dravik
