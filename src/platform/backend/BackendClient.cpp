/*
 * Keeps one current player, restored from the device or made as a guest, and talks to the backend
 * for it. Logins and record loads go out at once, each on its own loader in _calls, while saves
 * pass one at a time and in order through _saveLoader. Before start(), logins, loads, saves and
 * logout do nothing and call nothing back. The save queue stands still while stored secrets are
 * being read or a retry is waiting, and whatever ends such a wait calls sendNextSave() again.
 */
#include "platform/backend/BackendClient.h"

#include "platform/logging/Log.h"
#include "platform/net/HttpFailure.h"
#include "platform/net/HttpLoader.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEncoding.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace platform::backend {

using logging::Log;
using net::HttpFailure;
using net::HttpLoader;
using net::HttpRequest;

namespace {

const QString IdKey = QStringLiteral("player/id");
const QString AuthTypeKey = QStringLiteral("player/authType");
const QString FieldsKey = QStringLiteral("player/fields");
const QString AuthTypeField = QStringLiteral("authType");
// Names of entries in the secret store; secretKey() puts the player id in front, so each player
// has entries of its own.
const char* const PasswordSecret = "password";
const char* const SessionSecret = "session";

// The app's own settings location; tests move it with QSettings::setPath.
std::unique_ptr<QSettings> deviceSettings()
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QCoreApplication::organizationName(),
                                                QCoreApplication::applicationName());
    // The keys used through the returned object fall under this group, so IdKey ends up as
    // backend/player/id. Pending changes are written at the latest when the caller's pointer goes
    // out of scope.
    settings->beginGroup(QStringLiteral("backend"));
    return settings;
}

QString newPlayerId()
{
    // Three words of 32 bits are 12 random bytes, which become an id of 24 hex digits.
    quint32 words[3];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

QByteArray compact(const QJsonObject& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<QJsonObject> objectOf(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A valid array counts as no object too, so callers handle it like malformed JSON.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

BackendClient::Failure failureOf(const HttpFailure& failure)
{
    // Starts from the failure's own text; an error string in a JSON body replaces it. A 409 whose
    // body has the error "taken" gives "taken", 409 and false.
    BackendClient::Failure out { failure.text, failure.status, false };
    if (const auto body = objectOf(failure.body)) {
        if (body->value(QStringLiteral("error")).isString())
            out.error = body->value(QStringLiteral("error")).toString();
        out.confirmationSent = body->value(QStringLiteral("confirmationSent")).toBool();
    }
    return out;
}

// A save that failed this way may get through later; any other refusal never will.
bool worthRetrying(const HttpFailure& failure)
{
    // For example, 503 and 429 are tried again, while a save refused with 404 is dropped at its
    // first failure.
    return failure.status == 0 || failure.status >= 500 || failure.status == 408 || failure.status == 429;
}

} // namespace

BackendClient::BackendClient(std::shared_ptr<ISecretStore> secrets)
    : _secrets(std::move(secrets))
    , _saveLoader(std::make_unique<HttpLoader>())
{
    if (!_secrets)
        _secrets = std::make_shared<ProtectedSecretStore>(QCoreApplication::applicationName()
                                                          + QStringLiteral(" backend"));
    // With this as context, Qt drops a pending shot when the client is destroyed. Another
    // scheduler need not do so, which is why scheduleRetry() checks _alive as well.
    _scheduler = [this](int delayMs, std::function<void()> fn) { QTimer::singleShot(delayMs, this, std::move(fn)); };
}

BackendClient::~BackendClient() = default;

void BackendClient::setRetryScheduler(Scheduler scheduler)
{
    _scheduler = std::move(scheduler);
}

PlayerPtr BackendClient::makePlayer() const
{
    // start() builds a player too, restored or guest, so the factory has to be set before it.
    if (!_playerFactory)
        throw std::logic_error("BackendClient: the player class is not set");
    return _playerFactory();
}

PlayerPtr BackendClient::newGuest() const
{
    PlayerPtr guest = makePlayer();
    // The id is made on the device, so a guest is usable before the backend has heard of it.
    guest->setId(newPlayerId());
    guest->setAuthType(Player::GUEST);
    return guest;
}

PlayerPtr BackendClient::restoredPlayer() const
{
    const auto settings = deviceSettings();
    const QString id = settings->value(IdKey).toString();
    const auto fields = objectOf(settings->value(FieldsKey).toByteArray());
    // Both an id and readable fields are needed; if either is absent, start() goes on with a new
    // guest.
    if (id.isEmpty() || !fields)
        return nullptr;
    PlayerPtr player = makePlayer();
    player->setCustomFields(*fields);
    player->setId(id);
    player->setAuthType(settings->value(AuthTypeKey, Player::GUEST).toString());
    return player;
}

void BackendClient::start(const Settings& settings)
{
    if (_started)
        return;
    _settings = settings;
    // Paths are appended as they stand, so the base must end in a slash: "api" becomes "api/", and
    // "login/email" then gives "api/login/email".
    if (!_settings.baseUrl.endsWith(QLatin1Char('/')))
        _settings.baseUrl += QLatin1Char('/');
    _player = restoredPlayer();
    _started = true;
    if (_player) {
        // A restored player may have secrets in the store and the save queue waits for them; a new
        // guest has none to wait for.
        readSecrets();
    } else {
        _player = newGuest();
        keepOnDevice();
    }
}

QString BackendClient::secretKey(const QString& playerId, const char* name) const
{
    return playerId + QLatin1Char('/') + QLatin1String(name);
}

void BackendClient::readSecrets()
{
    // The store may answer after the client has gone. The lambdas hold this weak pointer and test
    // it before they touch a member.
    const std::weak_ptr<int> alive = _alive;
    const QString playerId = _player->id();
    // Set before the first read, because a store that answers at once counts down inside read().
    _secretReadsPending = 2;
    _secrets->read(secretKey(playerId, PasswordSecret), [this, alive, playerId](std::optional<QString> value) {
        if (alive.expired())
            return;
        // A login or logout meanwhile brought its own secrets.
        if (value && _player->id() == playerId && _player->secret().isEmpty())
            _player->setSecret(*value);
        // Counted even when the value is absent or not used, or the save queue would never be
        // released.
        secretRead();
    });
    _secrets->read(secretKey(playerId, SessionSecret), [this, alive, playerId](std::optional<QString> value) {
        if (alive.expired())
            return;
        // A token that is already set came from a newer reply and wins over the stored one.
        if (value && _player->id() == playerId && _sessionToken.isEmpty())
            _sessionToken = *value;
        secretRead();
    });
}

void BackendClient::secretRead()
{
    // The first answer takes the count from 2 to 1 and ends here; the second reaches 0, runs the
    // waiting functions and then starts the saves.
    if (--_secretReadsPending > 0)
        return;
    auto waiting = std::move(_whenSecretsReady);
    _whenSecretsReady.clear();
    for (auto& fn : waiting)
        logging::guard("BackendClient.secretsReady", fn);
    sendNextSave();
}

void BackendClient::whenSecretsReady(std::function<void()> fn)
{
    // With no read pending, fn runs inside this call, so callers must be ready for either timing.
    if (_secretReadsPending > 0)
        _whenSecretsReady.push_back(std::move(fn));
    else
        fn();
}

void BackendClient::keepOnDevice()
{
    const auto settings = deviceSettings();
    // The id, auth type and fields are what restoredPlayer() reads back at the next start.
    settings->setValue(IdKey, _player->id());
    settings->setValue(AuthTypeKey, _player->authType());
    settings->setValue(FieldsKey, compact(_player->customFields()));
    const QString id = _player->id();
    if (_player->secret().isEmpty())
        _secrets->remove(secretKey(id, PasswordSecret));
    else
        _secrets->write(secretKey(id, PasswordSecret), _player->secret());
    if (_sessionToken.isEmpty())
        _secrets->remove(secretKey(id, SessionSecret));
    else
        _secrets->write(secretKey(id, SessionSecret), _sessionToken);
}

void BackendClient::becomeCurrent(PlayerPtr player, const QString& sessionToken)
{
    // Read before _player is replaced. When an account keeps the guest's id, the secret keys stay
    // the same and keepOnDevice() rewrites them; only a changed id leaves old entries to remove.
    const QString previous = _player->id();
    _player = std::move(player);
    _sessionToken = sessionToken;
    if (previous != _player->id()) {
        _secrets->remove(secretKey(previous, PasswordSecret));
        _secrets->remove(secretKey(previous, SessionSecret));
    }
    keepOnDevice();
}

void BackendClient::logout()
{
    if (!_started)
        return;
    // The request to end the session joins the queue behind the saves already waiting, so those go
    // out while the session still holds.
    if (!_sessionToken.isEmpty()) {
        Save revoke;
        revoke.method = QStringLiteral("POST");
        revoke.path = QStringLiteral("logout");
        revoke.body = "{}";
        // Kept in the entry because becomeCurrent() replaces _sessionToken. With a token but no
        // playerId, sendNextSave() uses this token and not that of the new guest.
        revoke.sessionToken = _sessionToken;
        _saves.push_back(std::move(revoke));
    }
    becomeCurrent(newGuest(), {});
    sendNextSave();
}

void BackendClient::adoptSession(const QByteArray& reply)
{
    const auto json = objectOf(reply);
    if (!json)
        return;
    const QString token = json->value(QStringLiteral("sessionToken")).toString();
    const QString playerId = json->value(QStringLiteral("playerId")).toString();
    // A reply without playerId is taken to mean the current player; one that names another id must
    // not change the session.
    if (token.isEmpty() || (!playerId.isEmpty() && playerId != _player->id()))
        return;
    _sessionToken = token;
    keepOnDevice();
}

HttpRequest BackendClient::request(const QString& method, const QString& path, const QByteArray& body) const
{
    // The path is used as it comes, so callers encode the parts that vary before they pass it in.
    HttpRequest out(_settings.baseUrl + path, method);
    out.setHeader("Accept", "application/json");
    out.setHeader("X-App-Id", _settings.appId.toUtf8());
    out.setHeader("X-Client-Key", _settings.clientKey.toUtf8());
    out.setHeader("X-App-Version", _settings.version.toUtf8());
    if (method != QLatin1String("GET")) {
        out.setHeader("Content-Type", "application/json");
        out.setBody(body);
    }
    out.setIdleTimeout(IdleTimeoutMs);
    out.setDeadline(HttpRequest::DefaultDeadline);
    return out;
}

void BackendClient::send(const HttpRequest& request, std::function<void(const QByteArray&)> onReply,
                         std::function<void(const HttpFailure&)> onFailure)
{
    _calls.push_back(std::make_unique<HttpLoader>());
    // The iterator is held until the later erase, so _calls must be a container whose iterators
    // survive other insertions and removals.
    const auto it = std::prev(_calls.end());
    HttpLoader* loader = it->get();
    // The loader goes once its handler has returned; it must not be destroyed inside it.
    const auto finished = [this, it] {
        QTimer::singleShot(0, this, [this, it] { _calls.erase(it); });
    };
    loader->setHandlers(
        [this, loader, finished, onReply = std::move(onReply)] {
            // This only queues the removal, so the loader and its bytes are still there for
            // onReply below.
            finished();
            // Comes before onReply, so a save woken here still goes out with the session held
            // before a login reply changes the player.
            callSucceeded();
            onReply(loader->bytes());
        },
        [finished, onFailure = std::move(onFailure)](const HttpFailure& failure) {
            finished();
            onFailure(failure);
        });
    loader->load(request);
}

void BackendClient::callSucceeded()
{
    // The backend answers again: saves waiting for their retry need not wait longer.
    if (_retryWaiting)
        retrySavesNow();
}

void BackendClient::login(const QString& path, QJsonObject body, Succeeded onSuccess, Failed onFailure)
{
    if (!_started)
        return;
    // Remembered for the failure handler: the player may have changed by then, and a session meant
    // for this guest must not go to another.
    const QString guestId = _player->id();
    body.insert(QStringLiteral("guestId"), guestId);
    body.insert(QStringLiteral("guest"), _player->customFields());
    HttpRequest out = request(QStringLiteral("POST"), path, compact(body));
    // The guest's own session lets the new account keep the guest's id.
    if (!_sessionToken.isEmpty())
        out.setHeader("X-Session-Token", _sessionToken.toUtf8());
    send(
        out,
        [this, onSuccess, onFailure](const QByteArray& reply) {
            const auto json = objectOf(reply);
            const QJsonObject fields = json ? json->value(QStringLiteral("player")).toObject() : QJsonObject();
            const QString id = fields.value(QStringLiteral("id")).toString();
            if (id.isEmpty()) {
                // The status is 200 because the request itself went through; the current player
                // and session stay as they were.
                onFailure({ QStringLiteral("the login reply names no player"), 200, false });
                return;
            }
            PlayerPtr player = makePlayer();
            player->fromJson(fields);
            player->setAuthType(fields.value(AuthTypeField).toString());
            // Done before onSuccess(), so the callback already finds the new player in place and
            // kept on the device. A reply without a token leaves the session empty.
            becomeCurrent(std::move(player), json->value(QStringLiteral("sessionToken")).toString());
            onSuccess();
        },
        [this, guestId, onFailure](const HttpFailure& failure) {
            // A login that proved the password of an account still to be confirmed gives that
            // account's session to the guest that holds its id.
            if (_player->id() == guestId)
                adoptSession(failure.body);
            onFailure(failureOf(failure));
        });
}

void BackendClient::loginWithEmail(const QString& email, const QString& password, bool recheck, Succeeded onSuccess,
                                   Failed onFailure)
{
    // login() adds the guest's id and fields to this body before sending it.
    login(QStringLiteral("login/email"),
          QJsonObject { { QStringLiteral("email"), email },
                        { QStringLiteral("password"), password },
                        { QStringLiteral("recheck"), recheck } },
          std::move(onSuccess), std::move(onFailure));
}

void BackendClient::loginWithKey(const QString& key, const QString& token, Succeeded onSuccess, Failed onFailure)
{
    login(QStringLiteral("login/key"),
          QJsonObject { { QStringLiteral("key"), key }, { QStringLiteral("token"), token } }, std::move(onSuccess),
          std::move(onFailure));
}

void BackendClient::loadInto(const RecordPtr& record, const QString& id, Succeeded onSuccess, Failed onFailure)
{
    if (!_started)
        return;
    const QString path = QStringLiteral("records/") + net::encodeComponent(record->recordClass())
                         + QLatin1Char('/') + net::encodeComponent(id);
    // The reply handler holds the record, so it lives until the answer comes even if the caller
    // lets go of it.
    send(
        request(QStringLiteral("GET"), path),
        [record, onSuccess, onFailure](const QByteArray& reply) {
            const auto json = objectOf(reply);
            if (!json) {
                onFailure({ QStringLiteral("the record is not a JSON object"), 200, false });
                return;
            }
            record->fromJson(*json);
            onSuccess();
        },
        [onFailure](const HttpFailure& failure) { onFailure(failureOf(failure)); });
}

void BackendClient::queueSave(const RecordPtr& record)
{
    if (!_started || !record)
        return;
    Save save;
    QJsonObject body = record->toJson();
    if (const auto player = std::dynamic_pointer_cast<Player>(record)) {
        body = player->customFields();
        // Inserted after the custom fields, so a custom field named id or authType cannot override
        // the player's real one.
        body.insert(QStringLiteral("id"), player->id());
        body.insert(AuthTypeField, player->authType());
        save.method = QStringLiteral("PUT");
        save.path = QStringLiteral("players/") + net::encodeComponent(player->id());
        save.playerId = player->id();
        if (player == _player) {
            // The token travels with the save, so it still counts for this player if a login or
            // logout comes before its turn.
            save.sessionToken = _sessionToken;
            keepOnDevice();
        }
    } else if (record->id().isEmpty()) {
        save.method = QStringLiteral("POST");
        save.path = QStringLiteral("records/") + net::encodeComponent(record->recordClass());
    } else {
        save.method = QStringLiteral("PUT");
        save.path = QStringLiteral("records/") + net::encodeComponent(record->recordClass()) + QLatin1Char('/')
                    + net::encodeComponent(record->id());
    }
    // The body is a snapshot: later changes to the record need another queueSave().
    save.body = compact(body);
    _saves.push_back(std::move(save));
    sendNextSave();
}

void BackendClient::sendNextSave()
{
    // Saves wait for the session token kept from an earlier run.
    if (_saves.empty() || _saveLoader->isLoading() || _retryWaiting || _secretReadsPending > 0)
        return;
    // The entry stays at the front while it is being sent and leaves only in the handlers, so a
    // retry finds it there with its count of attempts.
    const Save& save = _saves.front();
    HttpRequest out = request(save.method, save.path, save.body);
    // The current player's session for its own saves and for other records; a save made for a
    // player that is no longer current carries the session it had.
    const bool current = save.playerId.isEmpty() ? save.sessionToken.isEmpty() : save.playerId == _player->id();
    // A save queued for player A with session s1 is sent with s1 once B is current. While A is
    // current it takes _sessionToken instead, which may be newer, as when a guest's first save
    // brought a session after the second was queued.
    const QString token = current ? _sessionToken : save.sessionToken;
    if (!token.isEmpty())
        out.setHeader("X-Session-Token", token.toUtf8());
    const QString playerId = save.playerId;
    _saveLoader->setHandlers(
        [this, playerId] {
            // The first save of a guest makes it known to the backend, which gives its session.
            if (!playerId.isEmpty() && playerId == _player->id())
                adoptSession(_saveLoader->bytes());
            // The session was adopted above, before the next send, so the following save already
            // carries it.
            _saves.pop_front();
            _retryDelayMs = FirstRetryDelayMs;
            sendNextSave();
        },
        [this](const HttpFailure& failure) { saveFailed(failure); });
    _saveLoader->load(out);
}

void BackendClient::saveFailed(const HttpFailure& failure)
{
    // Attempts are counted only for failures worth retrying, and the raised count is compared:
    // with a limit of 3, the third such failure drops the save.
    if (worthRetrying(failure) && ++_saves.front().attempts < MaxSaveAttempts) {
        // Logged before scheduleRetry() raises _retryDelayMs, so the delay shown is the one that
        // will be used.
        Log::getLogger().debug(QStringLiteral("backend_save_retry"),
                               { QVariantMap { { QStringLiteral("status"), failure.status },
                                               { QStringLiteral("delay"), _retryDelayMs } } });
        scheduleRetry();
        return;
    }
    // Refused for good, or tried often enough: the ones after it must get through.
    Log::getLogger().warn(QStringLiteral("backend_save_refused"),
                          { QVariantMap { { QStringLiteral("status"), failure.status },
                                          { QStringLiteral("path"), _saves.front().path } } });
    // The retry delay is left as it is, so if the next save fails too, it does not begin again
    // with the shortest wait.
    _saves.pop_front();
    sendNextSave();
}

void BackendClient::scheduleRetry()
{
    _retryWaiting = true;
    // Each wait has its own number. retrySavesNow() raises it as well, so the timer of a wait that
    // was cut short finds another number and does nothing.
    const quint64 generation = ++_retryGeneration;
    const int delay = _retryDelayMs;
    // Doubles up to the limit: from 1000 with a limit of 5000, the waits would be 1000, 2000, 4000
    // and then 5000.
    _retryDelayMs = std::min(_retryDelayMs * 2, MaxRetryDelayMs);
    const std::weak_ptr<int> alive = _alive;
    _scheduler(delay, [this, alive, generation] {
        if (alive.expired() || generation != _retryGeneration)
            return;
        logging::guard("BackendClient.retry", [&] {
            // Cleared first, because sendNextSave() returns at once while a retry is waiting.
            _retryWaiting = false;
            sendNextSave();
        });
    });
}

void BackendClient::retrySavesNow()
{
    if (!_retryWaiting)
        return;
    // Cuts the wait short but keeps the attempts and the grown delay, so another failure is
    // treated as the next in the same row.
    ++_retryGeneration;
    _retryWaiting = false;
    sendNextSave();
}

} // namespace platform::backend
