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
// Every call must carry the app id and client key of the options.
class Backend {
public:
    explicit Backend(ServerContext& context);

    // `path` is the request's segments after "backend".
    Reply handle(const Request& request, const QStringList& path);

    // Test hooks.
    bool confirmEmail(const QString& email);
    QStringList confirmationsSent() const { return _confirmationsSent; }
    // Variants of a record by its id: the sample data's ones, plus "fail" (status 500),
    // "missing" (404), "unreadable" (not JSON), "unreachable" (dropped connection) and "slow".
    bool setRecordVariant(const QString& recordId, const QString& variant);
    QString recordVariant(const QString& recordId) const;
    QStringList recordVariants(const QString& recordId) const;
    // A stored player as the backend would give it, or nothing.
    std::optional<QJsonObject> player(const QString& id) const;

private:
    Reply savePlayer(const Request& request, const QString& id);
    Reply loginByEmail(const Request& request);
    Reply loginByKey(const Request& request);
    Reply record(const QString& recordClass, const QString& id);
    Reply saveRecord(const Request& request, const QString& recordClass, const QString& id);

    QString playerIdFor(const QJsonObject& login);
    void storeGuestValues(const QString& playerId, const QJsonObject& guest, const QString& authType);
    Reply loggedIn(const QString& playerId, const QString& authType);
    bool sessionMatches(const Request& request, const QString& playerId) const;
    void seed();

    ServerContext& _context;
    QHash<QString, QString> _variants; // record id -> chosen variant
    QStringList _confirmationsSent;
};

} // namespace standin
