/*
 * Translates the events of the backend wrapper into bus events and keeps the user model in step
 * with the current player. The constructor connects the listeners, init() starts the backend, and
 * its completion leads on to the remote configuration. Registration and FAQ loading are handed to
 * the wrapper, whose events report how they ended. Where a handler calls updateUserData(), it does
 * so before it announces, so that bus listeners read a model that is already up to date.
 */
#include "dravik/service/FloxService.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/RegistrationFailedEvent.h"
#include "dravik/controller/event/UserDataLoadEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/GAnalyticsService.h"
#include "dravik/service/flox/FloxEvent.h"

#include "platform/logging/Log.h"
#include "platform/runtime/RuntimeClock.h"

namespace dravik {

using platform::backend::BackendClient;
using platform::logging::ErrorObject;
using platform::logging::Log;

namespace {

// The mapping is tested first because a client is optional: without one the wrapper is given null.
std::shared_ptr<BackendClient> clientFrom(platform::mvc::Injector& injector)
{
    return injector.hasMapping<BackendClient>() ? injector.getInstance<BackendClient>() : nullptr;
}

} // namespace

FloxService::FloxService(platform::mvc::Injector& injector)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
    , _config(injector.getInstance<ConfigModel>())
    , _userDataModel(injector.getInstance<UserDataModel>())
    , _wrapper(std::make_shared<FloxWrapper>(clientFrom(injector)))
{
    // From the start, not from init(): a sign-in sent before the backend starts still ends on the bus.
    onWrapper(FloxEvent::INIT_COMPLETE, [this](const FloxEvent&) {
        // The model has to be filled first: isSignedIn() below reads what this call has just
        // copied, and without it a returning player would not be announced.
        updateUserData();
        if (_userDataModel->isSignedIn())
            announce(ContextEvent::STARTUP_LOGIN_SUCCEEDED);
        // Asked for whether or not a player is signed in.
        _wrapper->getConfig();
    });
    onWrapper(FloxEvent::INIT_FAILED, [this](const FloxEvent&) {
        updateUserData();
        announce(std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE));
    });
    onWrapper(FloxEvent::CONFIG_LOADED, [this](const FloxEvent&) {
        // The clock is read before the announcement, so the time its listeners spend on the
        // configuration is not counted.
        GAnalyticsService::trackTiming(GAnalyticsService::LOADING,
                                       static_cast<double>(platform::runtime::RuntimeClock::elapsedMs()),
                                       ParvelEventTypes::FLOX_CONFIG_LOADED);
        announce(ContextEvent::UPDATE_CONFIG_MODEL_WITH_FLOX);
    });
    onWrapper(FloxEvent::FAQ_CONFIG_LOADED, [this](const FloxEvent&) { announce(ContextEvent::UPDATE_FAQ); });
    onWrapper(FloxEvent::FAQ_CONFIG_LOAD_FAILED, [](const FloxEvent& event) {
        Log::getLogger().error(QStringLiteral("Faq load error: "), { event.data });
    });
    onWrapper(FloxEvent::LOGIN_SUCCEEDED, [this](const FloxEvent&) {
        updateUserData();
        announce(ContextEvent::LOGIN_SUCCEEDED);
        announce(std::make_shared<UserDataLoadEvent>(UserDataLoadEvent::USER_DATA_LIKES_LOAD));
    });
    onWrapper(FloxEvent::LOGIN_FAILED, [](const FloxEvent& event) {
        Log::getLogger().error(QStringLiteral("flox_login_failed"),
                               { QVariant::fromValue(ErrorObject::fromMessage(event.data)) });
    });
    onWrapper(FloxEvent::REGISTRATION_SUCCESS, [this](const FloxEvent&) {
        updateUserData();
        announce(ContextEvent::REGISTRATION_COMPLETE);
    });
    // A registration through Facebook counts as a sign-in: the bus hears LOGIN_SUCCEEDED, not
    // REGISTRATION_COMPLETE.
    onWrapper(FloxEvent::FB_REGISTRATION_SUCCESS, [this](const FloxEvent&) {
        updateUserData();
        announce(ContextEvent::LOGIN_SUCCEEDED);
    });
    // The event's data is the reason. It is reduced to one flag: true for EMAIL_TAKEN, false for
    // every other reason.
    onWrapper(FloxEvent::REGISTRATION_FAILED, [this](const FloxEvent& event) {
        updateUserData();
        announce(std::make_shared<RegistrationFailedEvent>(event.data == FloxEvent::EMAIL_TAKEN));
    });
    onWrapper(FloxEvent::CONFIRMATION_SENT, [this](const FloxEvent&) {
        updateUserData();
        announce(ContextEvent::CONFIRMATION_SENT);
    });
    onWrapper(FloxEvent::EMAIL_NOT_VERIFIED,
              [this](const FloxEvent&) { announce(ContextEvent::EMAIL_NOT_VERIFIED); });
}

std::shared_ptr<const FloxConfig> FloxService::floxConfig() const
{
    return _wrapper->floxConfig();
}

std::shared_ptr<const FAQConfig> FloxService::faqConfig() const
{
    return _wrapper->faqConfig();
}

void FloxService::announce(const platform::mvc::EventPtr& event)
{
    _bus->dispatchEvent(event);
}

void FloxService::announce(const QString& contextEventType)
{
    announce(std::make_shared<ContextEvent>(contextEventType));
}

void FloxService::onWrapper(const QString& type, std::function<void(const FloxEvent&)> handler)
{
    _wrapper->addEventListener(type, [handler = std::move(handler)](const platform::mvc::EventPtr& event) {
        if (const auto flox = std::dynamic_pointer_cast<FloxEvent>(event))
            handler(*flox);
    });
}

void FloxService::init()
{
    // Once per run.
    if (_initialised)
        return;
    // Set before the wrapper is called, so a second init() that arrives during the start is turned
    // away as well.
    _initialised = true;

    _wrapper->initFlox(_config->floxAppID(), _config->floxAppKey(), ConfigModel::VERSION, _config->floxBaseURL());
}

void FloxService::loadFaqConfig()
{
    _wrapper->getFaqJSON();
}

// Both kinds of registration end in the wrapper's registerUser(). This one leaves the Facebook id
// empty and gives no access token; the Facebook one leaves the password empty.
void FloxService::registerUserWithEmail(const QString& email, const QString& password, bool acceptsPromotions,
                                        const QString& name)
{
    _wrapper->registerUser(email, password, QStringLiteral(""), acceptsPromotions, name);
}

void FloxService::registerUserWithFacebook(const QString& email, const QString& facebookId, bool acceptsPromotions,
                                           const QString& name, const QString& accessToken)
{
    _wrapper->registerUser(email, QStringLiteral(""), facebookId, acceptsPromotions, name, accessToken);
}

void FloxService::forceCheckEmailVerified()
{
    _wrapper->forceCheckEmailVerified();
}

void FloxService::logout()
{
    if (!_wrapper->currentUser())
        return;
    _wrapper->logout();
    // Runs after the wrapper's logout, so it copies the state that holds from then on. It writes
    // the email only for a signed-in player, which is why the old one has to be cleared
    // separately.
    updateUserData();
    // The signed-out user keeps no trace of the previous account.
    _userDataModel->setEmail(QString());
}

// Without a current player the model stays as it is; nothing is cleared. A player counts as signed
// in when the wrapper has an email for them, so one without an email is copied with that flag off
// and the model's email is left alone.
void FloxService::updateUserData()
{
    if (!_wrapper->currentUser())
        return;
    UserDataModel& user = *_userDataModel;
    user.setFloxID(_wrapper->getFloxId());
    user.setIsEmailVerified(_wrapper->isUserEmailVerified());
    user.setFacebookId(_wrapper->getFacebookId());
    user.setName(_wrapper->getUserName());
    user.setIsSignedIn(_wrapper->userHasEmail());
    if (user.isSignedIn())
        user.setEmail(_wrapper->getUserEmail());
    // A Facebook id stands in for a verified email. This must come after the wrapper's own flag is
    // copied above, or that would overwrite it: unverified with the id "42" ends as verified.
    if (!user.facebookId().isEmpty())
        user.setIsEmailVerified(true);
}

void FloxService::itemRequest(const QString& item_id, const QString& email)
{
    _wrapper->itemRequest(item_id, email);
}

void FloxService::itemCall(const QString& item_id, const QString& email)
{
    _wrapper->itemCall(item_id, email);
}

} // namespace dravik
