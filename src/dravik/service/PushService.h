#pragma once

#include "dravik/service/api/IPushService.h"

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace platform::extensions {
class PushConnection;
}

namespace dravik {

class ConfigModel;
class InitialScreenModel;

// Connects the device to the hosted push service, hands every notification to the initial-screen
// model, and sets the tags by which the shop addresses this device.
class PushService : public IPushService {
public:
    static inline const QString TAG_EMAIL = QStringLiteral("EMAIL");
    static inline const QString TAG_FACEBOOK_ID = QStringLiteral("FB_ID");
    static inline const QString TAG_VERSION = QStringLiteral("VERSION");
    static inline const QString TAG_ITEM_LIKE = QStringLiteral("ITEM_LIKE_");

    explicit PushService(platform::mvc::Injector& injector);

    void init() override;
    void setLikeTag(const QString& id) override;
    void removeLikeTag(const QString& id) override;
    void setEmailTag(const QString& userEmail) override;
    void setFacebookTags(const QString& userFbId, const QString& userEmail) override;
    void removeUserTags() override;

private:
    void onNotification(const platform::mvc::EventPtr& event);

    std::shared_ptr<ConfigModel> _configModel;
    std::shared_ptr<InitialScreenModel> _initialScreenModel;
    std::shared_ptr<platform::extensions::PushConnection> _connection;
    platform::mvc::ListenerGroup _listeners;
};

} // namespace dravik
