/*
 * Carries a Facebook sign-in from the request to the user model and the backend, one event at a
 * time. An opened session reports LOGGED_IN, which asks for the profile; the profile's reply fills
 * the model, registers a user not yet known and asks for the picture, whose reply sets the avatar.
 * With a session already open the chain starts at the profile. init() has to come first, since no
 * event is heard before it. A sign-in that fails, is cancelled or cannot get its profile ends in
 * one bus event instead.
 */
#include "dravik/service/FacebookService.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IFloxService.h"
#include "dravik/util/JsonConvert.h"

#include "platform/extensions/FacebookExtension.h"
#include "platform/logging/Log.h"

#include <QStringList>

namespace dravik {

using platform::extensions::FacebookExtension;
using platform::extensions::FacebookExtensionEvent;

namespace {

// The extension once the secondary start-up has made it, or null.
FacebookExtension* extension()
{
    return FacebookExtension::instance();
}

void logError(const QString& name, const QString& detail)
{
    platform::logging::Log::getLogger().error(
        name, { QVariant::fromValue(platform::logging::ErrorObject::fromMessage(detail)) });
}

} // namespace

FacebookService::FacebookService(platform::mvc::Injector& injector)
    : _configModel(injector.getInstance<ConfigModel>())
    , _floxService(injector.getInstance<IFloxService>())
    , _userDataModel(injector.getInstance<UserDataModel>())
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

// Once it has succeeded, later calls return at the guard. A call made before the extension exists
// leaves the flag unset, so a later call can still do the work.
void FacebookService::init()
{
    FacebookExtension* fb = extension();
    if (_initialised || !fb)
        return;
    _initialised = true;
    _listeners.setDispatcher(fb->events());
    // Makes a listener out of a member handler. The cast drops an event of another class, so the
    // handlers can take a reference and need no null check.
    const auto handle = [this](void (FacebookService::*handler)(const FacebookExtensionEvent&)) {
        return [this, handler](const platform::mvc::EventPtr& event) {
            if (const auto e = std::dynamic_pointer_cast<FacebookExtensionEvent>(event))
                (this->*handler)(*e);
        };
    };
    for (const QString& type : { FacebookExtensionEvent::LOGGED_IN, FacebookExtensionEvent::LOGGED_OUT,
             FacebookExtensionEvent::LOGIN_CANCELLED, FacebookExtensionEvent::LOGIN_FAILED })
        _listeners.add(type, handle(&FacebookService::onLogin));
    for (const QString& type :
        { FacebookExtensionEvent::GRAPH_RESPONSE, FacebookExtensionEvent::REQUEST_FAILED })
        _listeners.add(type, handle(&FacebookService::onRequest));
    for (const QString& type : { FacebookExtensionEvent::DIALOG_FINISHED,
             FacebookExtensionEvent::DIALOG_CANCELLED, FacebookExtensionEvent::DIALOG_FAILED })
        _listeners.add(type, handle(&FacebookService::onDialog));
    // The listeners are in place before the extension is started, so nothing it reports during its
    // start is missed.
    if (isSupported())
        fb->initFacebook(_configModel->facebookAppID(), QStringLiteral(""));
}

void FacebookService::logout()
{
    if (!isFacebookAuthenticated())
        return;
    // No null check is needed here: the test above holds only when the extension exists and has an
    // open session.
    extension()->closeSessionAndClearTokenInformation();
    extension()->refreshSessionPermissions();
}

bool FacebookService::isSupported() const
{
    FacebookExtension* fb = extension();
    // The null test stands first, so before the extension is made the answer is simply false.
    return fb && fb->isSupported() && fb->isFacebookSupported();
}

bool FacebookService::isFacebookAuthenticated() const
{
    return isSupported() && extension()->isSessionOpen();
}

// The permissions are a comma-separated list whose empty parts are dropped: "email,,user_gender"
// asks for two. They count only when a new session is opened; with one already open the profile is
// requested at once, as no LOGGED_IN event would follow to do it.
void FacebookService::authenticateWithFacebook(const QString& permissions)
{
    if (!isSupported())
        return;
    if (extension()->isSessionOpen())
        requestProfile();
    else
        extension()->openSessionWithReadPermissions(permissions.split(QLatin1Char(','), Qt::SkipEmptyParts));
}

void FacebookService::sendInvite(const QString& title, const QString& message)
{
    if (isSupported())
        extension()->requestDialog(message, title);
}

void FacebookService::postOnWall(
    const QString& title, const QString& message, const QString& url, const QString& image)
{
    if (isSupported())
        extension()->shareLinkDialog(title, message, url, image);
}

// Callers must have checked for support first, as the extension is used without a null test. The
// answer arrives in onRequest().
void FacebookService::requestProfile()
{
    extension()->requestMyProfile({ QStringLiteral("name"), QStringLiteral("id"), QStringLiteral("email"),
        QStringLiteral("gender"), QStringLiteral("timezone"), QStringLiteral("picture") });
}

// LOGGED_OUT is heard here too but matches no branch, so it changes nothing.
void FacebookService::onLogin(const FacebookExtensionEvent& event)
{
    if (event.type() == FacebookExtensionEvent::LOGGED_IN) {
        if (isFacebookAuthenticated())
            requestProfile();
    } else if (event.type() == FacebookExtensionEvent::LOGIN_FAILED) {
        logError(event.errorMessage, QString::number(event.errorCode));
        abandoned();
    } else if (event.type() == FacebookExtensionEvent::LOGIN_CANCELLED) {
        abandoned();
    }
}

void FacebookService::abandoned()
{
    // The forms that wait for this sign-in take their cover away again.
    _bus->dispatchEvent(std::make_shared<ContextEvent>(ContextEvent::FACEBOOK_LOGIN_ABANDONED));
}

void FacebookService::onRequest(const FacebookExtensionEvent& event)
{
    if (event.type() == FacebookExtensionEvent::REQUEST_FAILED) {
        logError(event.type(), event.errorMessage);
        // Only a failed profile request ends the sign-in. When the picture fails, the profile has
        // already been handled, so the log entry is enough.
        if (event.graphPath == GRAPH_PATH_ME)
            abandoned();
        return;
    }
    if (event.graphPath == GRAPH_PATH_ME) {
        onProfile(event);
        return;
    }
    // The picture: its address stands in the reply's data.
    _userDataModel->setAvatarHref(
        JsonConvert::toText(event.data.value(QLatin1String("data")).toObject().value(QLatin1String("url"))));
}

void FacebookService::onProfile(const FacebookExtensionEvent& event)
{
    if (event.profiles.isEmpty() || !extension())
        return;
    const platform::extensions::FacebookProfile& profile = event.profiles.first();
    // A user whose Facebook id is already in the model keeps the stored name and email and is not
    // registered again. Gender, time zone and picture are refreshed for both.
    if (_userDataModel->facebookId().isEmpty()) {
        _userDataModel->setName(profile.name);
        _userDataModel->setEmail(profile.email);
        _floxService->registerUserWithFacebook(
            profile.email, profile.id, true, profile.name, extension()->accessToken());
    }
    if (profile.properties.contains(QStringLiteral("gender")))
        _userDataModel->setGender(profile.properties.value(QStringLiteral("gender")).toString());
    if (profile.properties.contains(QStringLiteral("timezone"))) {
        // A whole number of hours: a zone of 5.5 is kept as 5.
        _userDataModel->setTimezone(
            JsonConvert::doubleToInt32(profile.properties.value(QStringLiteral("timezone")).toDouble()));
    }
    // With redirect off, the Graph API answers with JSON that holds the picture's address instead
    // of the image itself, which is what onRequest() reads. For the id 42 the path is
    // "42/picture".
    extension()->graphRequest(profile.id + QStringLiteral("/picture"), QStringLiteral("GET"),
        { { QStringLiteral("redirect"), false }, { QStringLiteral("type"), QStringLiteral("large") } });
}

void FacebookService::onDialog(const FacebookExtensionEvent& event)
{
    if (event.type() == FacebookExtensionEvent::DIALOG_FAILED)
        logError(event.errorMessage, QString::number(event.errorCode));
}

} // namespace dravik
