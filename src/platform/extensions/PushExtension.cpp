/*
 * Holds notifications until a connection has registered, then reports them as events on its
 * dispatcher. connect() makes the connection and schedules registerDevice(), which empties the
 * waiting list and dispatches TOKEN_REGISTERED last. deliver() queues before that point and
 * reports directly after it. All of this shares one static State.
 */
#include "platform/extensions/PushExtension.h"

#include "platform/logging/Log.h"

#include <QJsonDocument>
#include <QTimer>

namespace platform::extensions {

namespace {

struct State {
    bool supported = true;
    bool available = true;
    std::shared_ptr<PushConnection> connection;
    bool registered = false; // the connection has reported what waited for it
    QList<std::pair<PushNotification, bool>> waiting;
};

State& state()
{
    static State s;
    return s;
}

// Does nothing when the connection is gone, is no longer the current one after a reset(), or has
// registered already. The locked pointer keeps the connection alive while its listeners run.
void registerDevice(const std::weak_ptr<PushConnection>& weak)
{
    State& s = state();
    const std::shared_ptr<PushConnection> connection = weak.lock();
    if (!connection || connection != s.connection || s.registered)
        return;
    // Set before the loop, so a notification that a listener delivers meanwhile is reported
    // directly instead of joining the list.
    s.registered = true;
    // A listener may call reset(), which empties the list and drops the connection, so both are
    // tested before each entry. The reference s stays valid, because reset() assigns to the same
    // object.
    while (!s.waiting.isEmpty() && connection == s.connection) {
        const auto [notification, foreground] = s.waiting.takeFirst();
        connection->report(notification, foreground);
    }
    connection->events()->dispatchEvent(
        std::make_shared<PushExtensionEvent>(PushExtensionEvent::TOKEN_REGISTERED));
}

} // namespace

std::optional<PushNotification> PushNotification::fromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    PushNotification notification;
    // {"id": 7} becomes the payload as a whole, whereas {"title": "Hi", "id": 7} keeps the title
    // and drops the id.
    if (!object.contains(QLatin1String("title")) && !object.contains(QLatin1String("alert"))
        && !object.contains(QLatin1String("payload"))) {
        notification.payload = object;
        return notification;
    }
    // A part that is missing or of another type becomes an empty text or object, not a failure.
    notification.title = object.value(QLatin1String("title")).toString();
    notification.alert = object.value(QLatin1String("alert")).toString();
    notification.payload = object.value(QLatin1String("payload")).toObject();
    return notification;
}

PushConnection::PushConnection()
    : _events(std::make_shared<mvc::EventDispatcher>())
{
}

void PushConnection::sendTags(const QVariantMap& tags)
{
    if (tags.isEmpty())
        return;
    // New values overwrite old ones: A=1 followed by A=2, B=3 leaves A=2, B=3, while _requests
    // keeps both calls.
    for (auto it = tags.begin(); it != tags.end(); ++it)
        _tags.insert(it.key(), it.value());
    _requests.append({ tags, {} });
}

void PushConnection::deleteTags(const QStringList& names)
{
    if (names.isEmpty())
        return;
    for (const QString& name : names)
        _tags.remove(name);
    _requests.append({ {}, names });
}

void PushConnection::report(const PushNotification& notification, bool foreground)
{
    _events->dispatchEvent(
        std::make_shared<PushExtensionEvent>(foreground ? PushExtensionEvent::FOREGROUND_NOTIFICATION
                                                        : PushExtensionEvent::RESUMED_FROM_NOTIFICATION,
            notification));
}

bool PushExtension::isSupported()
{
    return state().supported;
}

bool PushExtension::areNotificationsAvailable()
{
    return state().available;
}

std::shared_ptr<PushConnection> PushExtension::connect(const QString&, const QString&, bool)
{
    State& s = state();
    // Checked on every call: once support is withdrawn, connect() returns null even if
    // connection() still has one.
    if (!s.supported || !s.available)
        return {};
    if (!s.connection) {
        s.connection = std::make_shared<PushConnection>();
        s.registered = false;
        const std::weak_ptr<PushConnection> weak = s.connection;
        QTimer::singleShot(0, [weak] { logging::guard("push registration", [&] { registerDevice(weak); }); });
    }
    return s.connection;
}

std::shared_ptr<PushConnection> PushExtension::connection()
{
    return state().connection;
}

void PushExtension::deliver(const PushNotification& notification, bool foreground)
{
    State& s = state();
    // Between connect() and its timer a notification still joins the list, or it would overtake
    // older ones.
    if (s.connection && s.registered)
        s.connection->report(notification, foreground);
    else
        s.waiting.append({ notification, foreground });
}

void PushExtension::setDeviceSupport(bool supported, bool notificationsAvailable)
{
    state().supported = supported;
    state().available = notificationsAvailable;
}

void PushExtension::reset()
{
    state() = State();
}

} // namespace platform::extensions
