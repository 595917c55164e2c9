#pragma once

#include "standin/Http.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace standin {

struct ServerContext;

// The hosted player backend under "/backend/" (its wire is written down in standin/README.md):
// players saved by the client, e-mail accounts that need confirming, key accounts proven by a
// Facebook token, and the records "flox_config" and "faq_config" in variants a test chooses.
// Every call must carry the app id and client key of the options. A player id belongs to whoever
// holds its session: a known player, and any saved record, is changed only with its owner's
// session, which expires and which logout ends.
class Backend {
public:
    explicit Backend(ServerContext& context);

    // `path` is the request's segments after "backend".
    Reply handle(const Request& request, const QStringList& path);

    // Test hooks.
    bool confirmEmail(const QString& email);
    QStringList confirmationsSent() const { return _confirmationsSent; }
    // Addresses with failed logins in the current window.
    qsizetype trackedLoginAddresses();
    // Variants of a record by its id: the sample data's ones, plus "fail" (status 500),
    // "missing" (404), "unreadable" (not JSON), "unreachable" (dropped connection) and "slow".
    bool setRecordVariant(const QString& recordId, const QString& variant);
    QString recordVariant(const QString& recordId) const;
    QStringList recordVariants(const QString& recordId) const;
    // A stored player as the backend would give it, or nothing.
    std::optional<QJsonObject> player(const QString& id) const;

private:
    static constexpr qint64 FailureWindowMs = 60000;

    Reply savePlayer(const Request& request, const QString& id);
    Reply logout(const Request& request);
    Reply loginByEmail(const Request& request);
    Reply loginByKey(const Request& request);
    Reply record(const QString& recordClass, const QString& id);
    Reply saveRecord(const Request& request, const QString& recordClass, const QString& id);

    QString playerIdFor(const QJsonObject& login, const Request& request);
    void storeGuestValues(const QString& playerId, const QJsonObject& guest, const QString& authType);
    Reply loggedIn(const QString& playerId, const QString& authType, const Request& request);
    // A failed login that proved the password of a player the client holds as its guest: the
    // client gets that player's session, so it alone can change the player.
    Reply withSession(Reply failure, const QString& playerId, const QJsonObject& login, const Request& request);

    // The player of the request's live session, if it has one.
    std::optional<QString> sessionPlayer(const Request& request) const;
    bool sessionMatches(const Request& request, const QString& playerId) const;
    // A session of the player: the request's own when it is one of this player, else a new one.
    QString openSession(const QString& playerId, const Request& request);

    bool loginsThrottled(const QString& email);
    // Counts one password hash against the budget of the minute; false when it is spent, or
    // when failed logins have spent theirs and this is not an account without failures.
    bool takeHashBudget(bool unfailedAccount);
    void loginFailed(const QString& email);
    void forgetStaleFailures(qint64 now);
    void confirmationSent(const QString& email);
    void seed();

    ServerContext& _context;
    QHash<QString, QString> _variants; // record id -> chosen variant
    QStringList _confirmationsSent;
    QHash<QString, QList<qint64>> _failedLogins; // e-mail -> times of its failures in the window
    QList<qint64> _recentHashes;                 // times of the password hashes in the window
    QList<qint64> _failedHashes;                 // those of them that ended in a failure
    qint64 _lastForgetMs = 0;
};

} // namespace standin
