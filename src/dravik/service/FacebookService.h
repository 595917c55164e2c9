#pragma once

#include "dravik/service/api/IFacebookService.h"

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace platform::extensions {
class FacebookExtension;
class FacebookExtensionEvent;
} // namespace platform::extensions

namespace dravik {

class ConfigModel;
class IFloxService;
class UserDataModel;

// Facebook sign-in through the extension: the profile of a new Facebook user goes to the backend,
// gender, time zone and picture to the user model. Failures are logged, never shown.
class FacebookService : public IFacebookService {
public:
    static inline const QString GRAPH_PATH_ME = QStringLiteral("me");

    explicit FacebookService(platform::mvc::Injector& injector);

    void init() override;
    void logout() override;
    bool isSupported() const override;
    bool isFacebookAuthenticated() const override;
    void authenticateWithFacebook(const QString& permissions) override;
    void sendInvite(const QString& title, const QString& message) override;
    void postOnWall(const QString& title, const QString& message, const QString& url = {},
        const QString& image = {}) override;

private:
    void requestProfile();
    void onLogin(const platform::extensions::FacebookExtensionEvent& event);
    void abandoned();
    void onRequest(const platform::extensions::FacebookExtensionEvent& event);
    void onDialog(const platform::extensions::FacebookExtensionEvent& event);
    void onProfile(const platform::extensions::FacebookExtensionEvent& event);

    std::shared_ptr<ConfigModel> _configModel;
    std::shared_ptr<IFloxService> _floxService;
    std::shared_ptr<UserDataModel> _userDataModel;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    platform::mvc::ListenerGroup _listeners;
    bool _initialised = false;
};

} // namespace dravik
