/*
 * Carries links from the hosted deep-link session to the application's event bus. init() creates
 * the session, attaches the listeners and starts it; a successful start brings a JSON text, which
 * onLinkData turns into a DeepLinkEvent. Without a session, setUserId and logout do nothing.
 */
#include "dravik/service/DeepLinkService.h"

#include "dravik/controller/event/DeepLinkEvent.h"
#include "dravik/util/JsonConvert.h"

#include "platform/extensions/DeepLinkExtension.h"
#include "platform/logging/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace dravik {

using platform::extensions::DeepLinkExtension;
using platform::extensions::DeepLinkExtensionEvent;

DeepLinkService::DeepLinkService(platform::mvc::Injector& injector)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void DeepLinkService::init()
{
    if (_initialised)
        return;
    // Set before the attempt, so a failed createSession is not tried again by a later call.
    _initialised = true;
    try {
        _session = DeepLinkExtension::createSession();
    } catch (const std::exception& e) {
        platform::logging::Log::getLogger().error(QString::fromUtf8(e.what()),
            { QVariant::fromValue(platform::logging::ErrorObject::fromException(e)) });
        return;
    }
    _listeners.setDispatcher(_session->events());
    _listeners.add(DeepLinkExtensionEvent::START_FAILED, [](const platform::mvc::EventPtr& event) {
        if (const auto failed = std::dynamic_pointer_cast<DeepLinkExtensionEvent>(event))
            platform::logging::Log::getLogger().error(failed->errorText);
    });
    _listeners.add(DeepLinkExtensionEvent::START_SUCCEEDED, [this](const platform::mvc::EventPtr& event) {
        if (const auto started = std::dynamic_pointer_cast<DeepLinkExtensionEvent>(event))
            onLinkData(started->data);
    });
    // Started last, with both listeners attached, so that a result reported during start() is not
    // missed.
    _session->start();
}

void DeepLinkService::onLinkData(const QString& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        platform::logging::Log::getLogger().info(PARSE_ERROR);
        return;
    }
    const QJsonObject link = document.object();
    const QString actionID = JsonConvert::toText(link.value(QLatin1String("actionID")));
    const QString actionData = JsonConvert::toText(link.value(QLatin1String("actionData")));
    // An action with an empty "actionData" is dropped without a log entry, since listeners are to
    // receive both parts.
    if (actionID.isEmpty() || actionData.isEmpty())
        return;
    _bus->dispatchEvent(
        std::make_shared<DeepLinkEvent>(DeepLinkEvent::DEEP_LINK_INITIATED, actionID, actionData));
}

void DeepLinkService::setUserId(const QString& id)
{
    // The id is not stored here, so a call takes effect only once init() has made a session.
    if (_session)
        _session->setIdentity(id);
}

void DeepLinkService::logout()
{
    if (_session)
        _session->logout();
}

} // namespace dravik
