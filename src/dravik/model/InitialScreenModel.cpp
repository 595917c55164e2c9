/*
 * Holds the latest push notification until the first screen is due, then either sends its event
 * again or opens the home screen. The stored event decides the path, and the record built from the
 * other stored values exists for listeners only during that dispatch.
 */
#include "dravik/model/InitialScreenModel.h"

#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

InitialScreenModel::InitialScreenModel(platform::mvc::Injector& injector)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
    , _deepLinkService(injector.getInstance<IDeepLinkService>())
{
}

void InitialScreenModel::setPushNotificationEvent(platform::mvc::EventPtr event, const QJsonObject& customPayload,
    const QString& title, const QString& alertText)
{
    _pendingEvent = std::move(event);
    _pendingPayload = customPayload;
    _pendingTitle = title;
    _pendingAlertText = alertText;
}

void InitialScreenModel::dispatchInitialScreenEvent()
{
    _bus->dispatchEvent(std::make_shared<ShowScreenEvent>(ShowScreenEvent::HIDE_SPLASH));
    if (_pendingEvent) {
        // The notification's own command runs inside this dispatch and reads the record.
        pushNotificationVO = std::make_shared<PushNotificationVO>(_pendingPayload, _pendingTitle, _pendingAlertText);
        // The local pointer keeps the event alive even if a listener clears or replaces the
        // pending one during the dispatch.
        const platform::mvc::EventPtr event = _pendingEvent;
        _bus->dispatchEvent(event);
        // Clearing comes after the dispatch, since listeners read the record; a later call then
        // takes the home screen path.
        removeLastPushNotification();
        return;
    }
    _bus->dispatchEvent(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN));
    _deepLinkService->init();
}

void InitialScreenModel::removeLastPushNotification()
{
    _pendingEvent.reset();
    _pendingPayload = QJsonObject();
    _pendingTitle.clear();
    _pendingAlertText.clear();
    pushNotificationVO.reset();
}

} // namespace dravik
