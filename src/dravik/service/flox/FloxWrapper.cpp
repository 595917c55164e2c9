#include "dravik/service/flox/FloxWrapper.h"

#include "dravik/service/flox/FloxEvent.h"
#include "dravik/service/flox/ItemCallVO.h"

namespace dravik {

using platform::backend::BackendClient;

FloxWrapper::FloxWrapper(std::shared_ptr<BackendClient> client)
    : _client(client ? std::move(client) : std::make_shared<BackendClient>())
{
}

template <class F>
auto FloxWrapper::alive(F fn)
{
    return [weak = weak_from_this(), fn = std::move(fn)](auto&&... args) {
        if (const auto self = weak.lock())
            fn(std::forward<decltype(args)>(args)...);
    };
}

QString FloxWrapper::refusalOf(const BackendClient::Failure& failure)
{
    // Only a backend that says the address is taken gets the taken-address text.
    const bool taken = failure.status == 409 || failure.error.contains(QStringLiteral("taken"), Qt::CaseInsensitive);
    return taken ? FloxEvent::EMAIL_TAKEN : QString();
}

void FloxWrapper::raise(const QString& type)
{
    dispatchEvent(std::make_shared<FloxEvent>(type));
}

void FloxWrapper::initFlox(const QString& appId, const QString& clientKey, const QString& version,
                           const QString& baseUrl)
{
    _client->setPlayerClass<ParvelUserVO>();
    _client->start({ baseUrl, appId, clientKey, version });
    raise(FloxEvent::INIT_COMPLETE);
}

ParvelUserVOPtr FloxWrapper::currentUser() const
{
    return _client->currentPlayerAs<ParvelUserVO>();
}

void FloxWrapper::getConfig()
{
    _client->loadRecord<FloxConfig>(
        FloxConfig::RECORD_ID, alive([this](FloxConfigPtr config) {
            _floxConfig = std::move(config);
            raise(FloxEvent::CONFIG_LOADED);
        }),
        alive([this](const BackendClient::Failure&) { raise(FloxEvent::INIT_FAILED); }));
}

void FloxWrapper::getFaqJSON()
{
    if (_faqConfig) {
        raise(FloxEvent::FAQ_CONFIG_LOADED);
        return;
    }
    _client->loadRecord<FAQConfig>(
        FAQConfig::RECORD_ID, alive([this](FAQConfigPtr faq) {
            // A record without its document would leave the screen empty for the rest of the run.
            if (faq->jsonData.isEmpty()) {
                raise(FloxEvent::FAQ_CONFIG_LOAD_FAILED);
                return;
            }
            if (!_faqConfig)
                _faqConfig = std::move(faq);
            raise(FloxEvent::FAQ_CONFIG_LOADED);
        }),
        alive([this](const BackendClient::Failure&) { raise(FloxEvent::FAQ_CONFIG_LOAD_FAILED); }));
}

void FloxWrapper::attemptStarted()
{
    if (_attempts++ == 0) {
        const ParvelUserVOPtr player = currentUser();
        _beforeAttempts = Snapshot { player, player->customFields(), player->password() };
    }
}

void FloxWrapper::attemptEnded(bool restore)
{
    if (!restore)
        _beforeAttempts.reset();
    if (--_attempts > 0)
        return;
    // Only a guest that is still the current player goes back to how it was.
    if (_beforeAttempts && _beforeAttempts->player == currentUser()) {
        _beforeAttempts->player->setCustomFields(_beforeAttempts->fields);
        _beforeAttempts->player->setPassword(_beforeAttempts->password);
    }
    _beforeAttempts.reset();
}

void FloxWrapper::registerUser(const QString& email, const QString& password, const QString& facebookId,
                               bool acceptsPromotions, const QString& name, const QString& facebookToken)
{
    const ParvelUserVOPtr player = currentUser();
    if (!player) {
        // No player to sign in yet (the backend has not started): the sign-in still ends, refused.
        dispatchEvent(std::make_shared<FloxEvent>(FloxEvent::REGISTRATION_FAILED, QString()));
        return;
    }
    attemptStarted();
    // Set on the player now, so a new account takes these values; saved only once the attempt
    // has not failed, so a refused identity never reaches the device or the backend.
    player->email = email;
    player->facebookId = facebookId;
    player->name = name;
    player->acceptsPromotions = acceptsPromotions;
    player->setPassword(password);

    const auto saveCurrent = [this] { _client->queueSave(currentUser()); };
    if (facebookId.isEmpty()) {
        _client->loginWithEmail(
            email, password, false, alive([this, saveCurrent] {
                attemptEnded(false);
                saveCurrent();
                raise(FloxEvent::LOGIN_SUCCEEDED);
            }),
            alive([this, saveCurrent](const BackendClient::Failure& failure) {
                if (failure.confirmationSent) {
                    // The user waits for the confirmation: the guest keeps the address and password.
                    attemptEnded(false);
                    saveCurrent();
                    raise(FloxEvent::CONFIRMATION_SENT);
                } else {
                    attemptEnded(true);
                    dispatchEvent(std::make_shared<FloxEvent>(FloxEvent::REGISTRATION_FAILED, refusalOf(failure)));
                }
            }));
        return;
    }
    _client->loginWithKey(
        facebookId, facebookToken, alive([this, saveCurrent] {
            attemptEnded(false);
            saveCurrent();
            raise(FloxEvent::FB_REGISTRATION_SUCCESS);
        }),
        alive([this](const BackendClient::Failure& failure) {
            attemptEnded(true);
            dispatchEvent(std::make_shared<FloxEvent>(FloxEvent::REGISTRATION_FAILED, refusalOf(failure)));
        }));
}

void FloxWrapper::forceCheckEmailVerified()
{
    // One re-check at a time: every tap of a pending user asks for one, and each answer shows an
    // alert, so taps made while the backend is slow would stack as many sign-in alerts.
    if (_rechecking || !currentUser() || !userHasEmail() || isUserEmailVerified())
        return;
    _rechecking = true;
    // The password kept from an earlier run may still be on its way from the protected store.
    _client->whenSecretsReady(alive([this] {
        const ParvelUserVOPtr player = currentUser();
        if (!player || player->email.isNull() || !player->isGuest()) {
            _rechecking = false;
            return;
        }
        _client->loginWithEmail(
            player->email, player->password(), true, alive([this] {
                _rechecking = false;
                raise(FloxEvent::LOGIN_SUCCEEDED);
            }),
            alive([this](const BackendClient::Failure&) {
                _rechecking = false;
                raise(FloxEvent::EMAIL_NOT_VERIFIED);
            }));
    }));
}

bool FloxWrapper::isUserEmailVerified() const
{
    const ParvelUserVOPtr player = currentUser();
    return player && !player->isGuest();
}

bool FloxWrapper::userHasEmail() const
{
    const ParvelUserVOPtr player = currentUser();
    return player && !player->email.isNull();
}

QString FloxWrapper::getUserEmail() const
{
    const ParvelUserVOPtr player = currentUser();
    return player ? player->email : QString();
}

QString FloxWrapper::getUserName() const
{
    const ParvelUserVOPtr player = currentUser();
    return player ? player->name : QString();
}

QString FloxWrapper::getFacebookId() const
{
    const ParvelUserVOPtr player = currentUser();
    return player ? player->facebookId : QString();
}

QString FloxWrapper::getFloxId() const
{
    const ParvelUserVOPtr player = currentUser();
    return player ? player->id() : QString();
}

void FloxWrapper::logout()
{
    _client->logout();
}

void FloxWrapper::itemCall(const QString& item_id, const QString& email)
{
    auto record = std::make_shared<ItemCallVO>();
    record->item_id = item_id;
    record->email = email;
    _client->queueSave(record);
}

void FloxWrapper::itemRequest(const QString& item_id, const QString& email)
{
    auto record = std::make_shared<ItemRequestVO>();
    record->item_id = item_id;
    record->email = email;
    _client->queueSave(record);
}

} // namespace dravik
