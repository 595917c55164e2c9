/*
 * Keeps one connection to the push service and carries what it reports into the app. init() has to
 * come first: it connects with the settings of the config model and subscribes to the connection's
 * own events. Notifications then pass through onNotification into the initial-screen model, while
 * the tag methods talk straight to the connection and skip the call as long as there is none.
 */
#include "dravik/service/PushService.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InitialScreenModel.h"

#include "platform/extensions/PushExtension.h"

namespace dravik {

using platform::extensions::PushExtension;
using platform::extensions::PushExtensionEvent;

PushService::PushService(platform::mvc::Injector& injector)
    : _configModel(injector.getInstance<ConfigModel>())
    , _initialScreenModel(injector.getInstance<InitialScreenModel>())
{
}

void PushService::init()
{
    // Once connected, another call does nothing; after a failed connect the pointer is still null,
    // so a later call tries again.
    if (_connection || !PushExtension::isSupported() || !PushExtension::areNotificationsAvailable())
        return;
    _connection = PushExtension::connect(_configModel->gameThriveAppID(), _configModel->gameThriveClientKey(),
        _configModel->isShowPushNotificationAlertSystem());
    if (!_connection)
        return;
    _listeners.setDispatcher(_connection->events());
    const auto notification = [this](const platform::mvc::EventPtr& event) { onNotification(event); };
    _listeners.add(PushExtensionEvent::FOREGROUND_NOTIFICATION, notification);
    _listeners.add(PushExtensionEvent::RESUMED_FROM_NOTIFICATION, notification);
    _listeners.add(PushExtensionEvent::TOKEN_REGISTERED, [this](const platform::mvc::EventPtr&) {
        if (_connection)
            _connection->sendTags({ { TAG_VERSION, ConfigModel::VERSION } });
    });
}

void PushService::onNotification(const platform::mvc::EventPtr& event)
{
    // Foreground or resumed alike: the model keeps the latest and decides whether it is acted on.
    const auto notification = std::dynamic_pointer_cast<PushExtensionEvent>(event);
    // An event of another type casts to null and is dropped, as it has no payload, title or alert
    // to read.
    if (!notification)
        return;
    _initialScreenModel->setPushNotificationEvent(
        notification, notification->customPayload(), notification->title(), notification->alert());
}

void PushService::setLikeTag(const QString& id)
{
    // For the id 42 the tag is ITEM_LIKE_42, so one liked item can be untagged without touching
    // the others.
    if (_connection)
        _connection->sendTags({ { TAG_ITEM_LIKE + id, true } });
}

void PushService::removeLikeTag(const QString& id)
{
    if (_connection)
        _connection->deleteTags({ TAG_ITEM_LIKE + id });
}

void PushService::setEmailTag(const QString& userEmail)
{
    if (_connection && !userEmail.isEmpty())
        _connection->sendTags({ { TAG_EMAIL, userEmail } });
}

void PushService::setFacebookTags(const QString& userFbId, const QString& userEmail)
{
    if (_connection && !userFbId.isEmpty() && !userEmail.isEmpty())
        _connection->sendTags({ { TAG_FACEBOOK_ID, userFbId }, { TAG_EMAIL, userEmail } });
}

void PushService::removeUserTags()
{
    // VERSION and the ITEM_LIKE_ tags are left in place.
    if (_connection)
        _connection->deleteTags({ TAG_EMAIL, TAG_FACEBOOK_ID });
}

} // namespace dravik
