#pragma once

#include "dravik/model/vo/PushNotificationVO.h"
#include "dravik/service/api/IDeepLinkService.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <QJsonObject>
#include <QString>

#include <memory>

namespace dravik {

// Chooses the first screen: the push notification received before it, when there is one, or else
// the home screen, after which deep links start.
class InitialScreenModel {
public:
    explicit InitialScreenModel(platform::mvc::Injector& injector);

    // The push service hands over every notification it receives: the extension's event, which
    // is sent again when the first screen comes from it, and what the record reads of it. A later
    // one replaces an earlier one.
    void setPushNotificationEvent(platform::mvc::EventPtr event, const QJsonObject& customPayload,
        const QString& title, const QString& alertText);
    bool hasPendingNotification() const { return static_cast<bool>(_pendingEvent); }

    void dispatchInitialScreenEvent();
    void removeLastPushNotification();

    // The notification being acted on while the first screen is chosen; null otherwise.
    PushNotificationVOPtr pushNotificationVO;

private:
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    std::shared_ptr<IDeepLinkService> _deepLinkService;
    platform::mvc::EventPtr _pendingEvent;
    QJsonObject _pendingPayload;
    QString _pendingTitle;
    QString _pendingAlertText;
};

} // namespace dravik
