#pragma once

#include "platform/backend/Player.h"
#include "platform/backend/Record.h"
#include "platform/backend/SecretStore.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace platform::net {
class HttpLoader;
class HttpRequest;
struct HttpFailure;
} // namespace platform::net

namespace platform::backend {

// The client of the hosted player backend: JSON over HTTP to one base URL, every call carrying the
// app id, client key and version. start() is synchronous: from then on there is a current player,
// the one kept on the device from an earlier run (in QSettings, its secrets in the protected
// store) or a new guest, whether or not the backend can be reached. Saves are queued, sent one at
// a time in order and retried (at most MaxSaveAttempts times) until they get through. Every answer
// comes later, on the event loop, through the handlers given with the request; none comes after
// the client has gone. A player id belongs to whoever holds its session: the client keeps the
// session token the backend gives at a login or at the first save of a guest, and sends it with
// every call that acts for that player; logout ends the session at the backend.
class BackendClient : public QObject {
public:
    struct Settings {
        QString baseUrl; // ends in a slash
        QString appId;
        QString clientKey;
        QString version;
    };
    struct Failure {
        QString error;
        int status = 0;                // the HTTP status when a reply came, else 0
        bool confirmationSent = false; // an e-mail login: the backend sent a confirmation e-mail
    };
    using Succeeded = std::function<void()>;
    using Failed = std::function<void(const Failure&)>;
    // Runs fn once after delayMs; tests put in one they fire themselves.
    using Scheduler = std::function<void(int delayMs, std::function<void()> fn)>;

    static constexpr int FirstRetryDelayMs = 2000;
    static constexpr int MaxRetryDelayMs = 60000;
    static constexpr int IdleTimeoutMs = 20000;
    static constexpr int MaxSaveAttempts = 20;

    // Without a store, the platform's protected store is used.
    explicit BackendClient(std::shared_ptr<ISecretStore> secrets = {});
    ~BackendClient() override;

    // The class of every current player.
    template <class P>
    void setPlayerClass()
    {
        _playerFactory = [] { return std::static_pointer_cast<Player>(std::make_shared<P>()); };
    }

    // Once; later calls are ignored.
    void start(const Settings& settings);
    bool isStarted() const { return _started; }
    const Settings& settings() const { return _settings; }

    // Null before start().
    const PlayerPtr& currentPlayer() const { return _player; }
    template <class P>
    std::shared_ptr<P> currentPlayerAs() const
    {
        return std::dynamic_pointer_cast<P>(_player);
    }

    // On success the account's player becomes the current one; only its session token is kept,
    // never the password.
    void loginWithEmail(const QString& email, const QString& password, bool recheck, Succeeded onSuccess,
                        Failed onFailure);
    // The key is proven by a token the backend checks for it; the token is sent, never kept.
    void loginWithKey(const QString& key, const QString& token, Succeeded onSuccess, Failed onFailure);
    // A new guest becomes the current player; the old player's secrets are removed from the device
    // and its session is ended at the backend (queued like a save).
    void logout();

    // Saving the current player also keeps it on the device at once.
    void queueSave(const RecordPtr& record);
    int pendingSaves() const { return static_cast<int>(_saves.size()); }
    // Sends the first waiting save now instead of at its retry time.
    void retrySavesNow();
    void setRetryScheduler(Scheduler scheduler);

    template <class R>
    void loadRecord(const QString& id, std::function<void(std::shared_ptr<R>)> onSuccess, Failed onFailure)
    {
        auto record = std::make_shared<R>();
        loadInto(record, id, [record, onSuccess = std::move(onSuccess)] { onSuccess(record); }, std::move(onFailure));
    }

    // Runs fn once the secrets kept from an earlier run have been read: at once when they have.
    void whenSecretsReady(std::function<void()> fn);

private:
    struct Save {
        QString method;
        QString path;
        QByteArray body;
        QString playerId; // the player saved, or empty
        // Sent when the save is not for the current player (a player saved before a logout, or
        // the logout itself).
        QString sessionToken;
        int attempts = 0;
    };

    PlayerPtr makePlayer() const;
    PlayerPtr newGuest() const;
    PlayerPtr restoredPlayer() const;
    void becomeCurrent(PlayerPtr player, const QString& sessionToken);
    void keepOnDevice();
    void readSecrets();
    void secretRead();
    QString secretKey(const QString& playerId, const char* name) const;

    void login(const QString& path, QJsonObject body, Succeeded onSuccess, Failed onFailure);
    // Takes the session token a reply gives for the current player.
    void adoptSession(const QByteArray& reply);
    void loadInto(const RecordPtr& record, const QString& id, Succeeded onSuccess, Failed onFailure);
    net::HttpRequest request(const QString& method, const QString& path, const QByteArray& body = {}) const;
    void send(const net::HttpRequest& request, std::function<void(const QByteArray&)> onReply,
              std::function<void(const net::HttpFailure&)> onFailure);
    void sendNextSave();
    void saveFailed(const net::HttpFailure& failure);
    void scheduleRetry();
    void callSucceeded();

    std::shared_ptr<ISecretStore> _secrets;
    std::function<PlayerPtr()> _playerFactory;
    Settings _settings;
    bool _started = false;
    PlayerPtr _player;
    QString _sessionToken;

    int _secretReadsPending = 0;
    std::vector<std::function<void()>> _whenSecretsReady;

    std::list<std::unique_ptr<net::HttpLoader>> _calls;
    std::unique_ptr<net::HttpLoader> _saveLoader;
    std::deque<Save> _saves;
    bool _retryWaiting = false;
    quint64 _retryGeneration = 0;
    int _retryDelayMs = FirstRetryDelayMs;
    Scheduler _scheduler;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace platform::backend
