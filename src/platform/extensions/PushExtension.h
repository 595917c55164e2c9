#pragma once

// The push notification extension on a desktop. No push service reaches a desktop: the
// notifications come from the command line ("--push JSON") or from tests, and are reported as
// the device reports one that opened or resumed the application.
//
//   if (PushExtension::isSupported() && PushExtension::areNotificationsAvailable())
//       connection = PushExtension::connect(appId, clientKey, false);
//   connection->events()   // FOREGROUND_NOTIFICATION, RESUMED_FROM_NOTIFICATION, TOKEN_REGISTERED
//   connection->sendTags({{"VERSION", "0.3.2"}});  connection->deleteTags({"ITEM_LIKE_A17"});
//
// After connect() the device registers (TOKEN_REGISTERED) and the notifications handed over
// before it are reported, in order, on the way back to the event loop. One handed over later is
// reported at once. The tags the service holds for this device can be read back (tests).

#include "platform/mvc/ClonedEvent.h"
#include "platform/mvc/EventDispatcher.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace platform::extensions {

struct PushNotification {
    QString title;
    QString alert;
    QJsonObject payload;

    // {"title": ..., "alert": ..., "payload": {...}}, each part optional; an object with none of
    // the three is taken as the payload itself. Null when the text is not a JSON object.
    static std::optional<PushNotification> fromJson(const QByteArray& json);
};

class PushExtensionEvent : public mvc::ClonedEvent<PushExtensionEvent> {
public:
    static inline const QString FOREGROUND_NOTIFICATION = QStringLiteral("FOREGROUND_NOTIFICATION");
    static inline const QString RESUMED_FROM_NOTIFICATION = QStringLiteral("RESUMED_FROM_NOTIFICATION");
    static inline const QString TOKEN_REGISTERED = QStringLiteral("TOKEN_REGISTERED");

    PushExtensionEvent(const QString& type, PushNotification notification = {})
        : ClonedEvent(type)
        , _notification(std::move(notification))
    {
    }

    const QString& title() const { return _notification.title; }
    const QString& alert() const { return _notification.alert; }
    const QJsonObject& customPayload() const { return _notification.payload; }

private:
    PushNotification _notification;
};

class PushConnection {
public:
    struct TagRequest {
        QVariantMap sent; // names and values set
        QStringList deleted; // names removed
    };

    PushConnection();

    const std::shared_ptr<mvc::EventDispatcher>& events() const { return _events; }
    void sendTags(const QVariantMap& tags);
    void deleteTags(const QStringList& names);

    // What the service holds for this device, and every request in the order sent.
    const QVariantMap& tags() const { return _tags; }
    const QList<TagRequest>& requests() const { return _requests; }

    // Reports one notification now.
    void report(const PushNotification& notification, bool foreground);

private:
    std::shared_ptr<mvc::EventDispatcher> _events;
    QVariantMap _tags;
    QList<TagRequest> _requests;
};

class PushExtension {
public:
    static bool isSupported();
    static bool areNotificationsAvailable();
    // The one connection of the run: made by the first call, handed out again by later ones.
    // The app id and client key only address the hosted service; they are kept nowhere.
    static std::shared_ptr<PushConnection> connect(
        const QString& appId, const QString& clientKey, bool showSystemAlert);
    // Null until connect().
    static std::shared_ptr<PushConnection> connection();

    // A notification that opened the application, or (foreground) one that came while it ran.
    static void deliver(const PushNotification& notification, bool foreground = false);

    // What the device offers (tests of devices without push).
    static void setDeviceSupport(bool supported, bool notificationsAvailable);
    // No connection, nothing handed over, full support.
    static void reset();
};

} // namespace platform::extensions
