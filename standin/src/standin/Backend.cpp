/*
 * Serves the player, login, logout and record calls of the backend from an SQLite database. A
 * request must carry the right application headers and is then routed by path and method. E-mail
 * logins pass a throttle and a hash budget before the password is hashed; successful logins end in
 * loggedIn, while an unconfirmed account gets its failure through withSession, and both take
 * tokens from openSession. Later calls learn the player from the token header through
 * sessionPlayer. Failure times, noted confirmations and chosen record variants live in memory, the
 * rest in the database.
 */
#include "standin/Backend.h"

#include "standin/Database.h"
#include "standin/SampleData.h"
#include "standin/Secrets.h"
#include "standin/ServerContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace standin {

namespace {

// Runs in full at every start, so each statement must be repeatable. The meta and likes tables are
// used below but not created here, so they have to exist before a Backend is constructed.
const char* Schema[] = {
    "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, auth_type TEXT NOT NULL, email TEXT, name TEXT,"
    " facebook_id TEXT, accepts_promotions INTEGER)",
    "CREATE TABLE IF NOT EXISTS accounts (email TEXT PRIMARY KEY, player_id TEXT NOT NULL, salt BLOB NOT NULL,"
    " hash BLOB NOT NULL, iterations INTEGER NOT NULL, confirmed INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS key_accounts (key TEXT PRIMARY KEY, player_id TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS failing_keys (key TEXT PRIMARY KEY)",
    "DROP TABLE IF EXISTS sessions",
    "CREATE TABLE IF NOT EXISTS player_sessions (token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL,"
    " expires_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS backend_records (class TEXT NOT NULL, id TEXT NOT NULL, variant TEXT NOT NULL,"
    " json TEXT NOT NULL, PRIMARY KEY (class, id, variant))",
    "CREATE TABLE IF NOT EXISTS saved_records (class TEXT NOT NULL, id TEXT NOT NULL, json TEXT NOT NULL,"
    " owner TEXT, PRIMARY KEY (class, id))",
};

// Accepted as variants of every sample record, besides its stored ones. The record call acts on
// these names before it looks for a row, so a stored variant with one of them would not be served
// under its own name.
const QStringList Behaviours{"fail", "missing", "unreadable", "unreachable", "slow"};
// Also the type of a player whose e-mail account still waits for confirmation, so this type alone
// does not show that an id is free.
const QString Guest = QStringLiteral("guest");
// Failed logins are tracked for this many addresses at most; stale ones go first.
constexpr qsizetype MaxTrackedAddresses = 100000;
// The confirmations a test may look at: the latest ones.
constexpr qsizetype MaxConfirmationsKept = 1000;
// What one player may store: each text of a player, each record and all its records together.
constexpr qsizetype MaxEmailChars = 254;
constexpr qsizetype MaxNameChars = 256;
constexpr qsizetype MaxKeyChars = 64;
constexpr qsizetype MaxRecordBytes = 16 * 1024;
constexpr qsizetype MaxRecordsPerPlayer = 100;
// Sixteen records of the full 16 KiB reach this exactly, so large records meet this bound long
// before the count of 100.
constexpr qsizetype MaxRecordBytesPerPlayer = 256 * 1024;

// Whether a key anywhere in the value is named like a password.
bool holdsPasswordKey(const QJsonValue& value)
{
    // Recurses through objects and arrays, so a key at any depth counts. Only key names are
    // tested, not the texts stored under them.
    if (value.isObject()) {
        // A named copy, because begin() and end() have to come from one and the same object.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (secrets::namesPassword(it.key()) || holdsPasswordKey(it.value()))
                return true;
        }
    } else if (value.isArray()) {
        for (const QJsonValue& inner : value.toArray()) {
            if (holdsPasswordKey(inner))
                return true;
        }
    }
    return false;
}

// Rebuilds the value without such keys and everything beneath them. Writes are refused by
// holdsPasswordKey, while this one filters what the record call hands out.
QJsonValue withoutPasswordKeys(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!secrets::namesPassword(it.key()))
                out.insert(it.key(), withoutPasswordKeys(it.value()));
        }
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& inner : value.toArray())
            out.append(withoutPasswordKeys(inner));
        return out;
    }
    return value;
}

// The same rule serves guest ids, record classes and record ids. An empty text fails it, which is
// how a login without a guest id is recognised.
bool isPlayerId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(id).hasMatch();
}

// Twelve random bytes give 24 hex digits, which satisfy isPlayerId. No caller looks whether the id
// is taken; that rests on the 96 random bits. New records get their ids here too.
QString newPlayerId()
{
    return QString::fromLatin1(secrets::randomBytes(12).toHex());
}

// Anything but a text gives a null variant, which is how a JSON null from the client clears a
// column.
QVariant textOrNull(const QJsonValue& value)
{
    return value.isString() ? QVariant(value.toString()) : QVariant();
}

// Checks the player fields a body may carry: texts (or null) and one flag.
std::optional<Reply> checkPlayerFields(const QJsonObject& fields)
{
    // Callers run this before they write, since storeGuestValues does no checks of its own.
    // Lengths are counted in 16-bit units, and a missing or null value reads as an empty text, so
    // it passes the length check.
    const std::pair<const char*, qsizetype> texts[] = {{"email", MaxEmailChars}, {"name", MaxNameChars}, {"facebookId", MaxKeyChars}};
    for (const auto& [key, maxChars] : texts) {
        const QJsonValue v = fields.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isString())
            return Reply::error(400, QStringLiteral("%1 must be a text").arg(QLatin1String(key)));
        if (v.toString().size() > maxChars)
            return Reply::error(400, QStringLiteral("%1 is at most %2 characters").arg(QLatin1String(key)).arg(maxChars));
    }
    const QJsonValue promotions = fields.value(QStringLiteral("acceptsPromotions"));
    if (!promotions.isUndefined() && !promotions.isNull() && !promotions.isBool())
        return Reply::error(400, QStringLiteral("acceptsPromotions must be true or false"));
    return std::nullopt;
}

// Repeats the HTTP status inside the body. The body stays a plain JSON object, so that withSession
// can parse it again and add its keys.
Reply loginFailure(int status, const QString& message, bool confirmationSent)
{
    return Reply::json(QJsonObject{{"error", message}, {"status", status}, {"confirmationSent", confirmationSent}}, status);
}

// Resolves "$base" by laying a variant's fields over those of its base. With "default" as
// {"a":1,"b":2} and a variant {"$base":"default","b":3} the result is {"a":1,"b":3}. The overlay
// is shallow: a nested object replaces the base's whole object. A chain of bases has to end; only
// a variant naming itself is caught.
QJsonObject merged(const QJsonObject& variants, const QString& name)
{
    QJsonObject fields = variants.value(name).toObject();
    // take also removes the key, so "$base" does not reach the stored record.
    const QString base = fields.take(QStringLiteral("$base")).toString();
    if (base.isEmpty() || base == name)
        return fields;
    QJsonObject out = merged(variants, base);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// The sample accounts' salts and hashes, made once per process: every server of a test run
// seeds the same accounts, and a hash is deliberately slow to make.
std::pair<QByteArray, QByteArray> sampleAccountHash(const QString& email, const QString& password)
{
    static QHash<QString, std::pair<QByteArray, QByteArray>> made;
    // The line break keeps the pairs apart: "ab" with "c" and "a" with "bc" would otherwise share
    // a key.
    const QString key = email + QLatin1Char('\n') + password;
    auto it = made.find(key);
    if (it == made.end()) {
        const QByteArray salt = secrets::randomBytes(16);
        it = made.insert(key, {salt, secrets::hashPassword(password, salt, secrets::PasswordIterations)});
    }
    return *it;
}

} // namespace

Backend::Backend(ServerContext& context)
    : _context(context)
{
    // The tables come first, because the column check and the seeding below both work on them.
    for (const char* statement : Schema)
        _context.db->exec(QString::fromLatin1(statement));
    // A database from before records had owners: they get none, and so can no longer be changed.
    bool hasOwner = false;
    // In a table_info row the column's name is at index 1.
    for (const Database::Row& column : _context.db->rows(QStringLiteral("PRAGMA table_info(saved_records)")))
        hasOwner = hasOwner || column.value(1).toString() == QLatin1String("owner");
    // SQLite refuses to add a column that is already there, and a freshly created table has it
    // from the schema.
    if (!hasOwner)
        _context.db->exec(QStringLiteral("ALTER TABLE saved_records ADD COLUMN owner TEXT"));
    // The marker row is the last thing seed writes, in the same transaction as the samples. A
    // database that has it is not seeded again, so accounts and changes survive a restart on the
    // same file.
    if (!_context.db->value(QStringLiteral("SELECT value FROM meta WHERE key = 'backend'")).isValid())
        inTransaction(*_context.db, [&] { seed(); });
}

// Expects tables without the sample rows: apart from the final marker these are plain inserts,
// which fail on a duplicate primary key.
void Backend::seed()
{
    Database& db = *_context.db;
    const QJsonObject accounts = SampleData::load(QStringLiteral("accounts")).toObject();
    for (const QJsonValue& v : accounts.value(QStringLiteral("emailAccounts")).toArray()) {
        const QJsonObject a = v.toObject();
        const QString playerId = a.value(QStringLiteral("playerId")).toString();
        const bool confirmed = a.value(QStringLiteral("confirmed")).toBool();
        const auto [salt, hash] = sampleAccountHash(a.value(QStringLiteral("email")).toString(),
                                                    a.value(QStringLiteral("password")).toString());
        // An unconfirmed sample account starts as a guest, just like one registered through
        // loginByEmail; its first successful login sets the type to "email".
        db.exec(QStringLiteral("INSERT INTO players (id, auth_type, email, name, facebook_id, accepts_promotions)"
                               " VALUES (?, ?, ?, ?, '', 1)"),
                {playerId, confirmed ? QStringLiteral("email") : Guest, a.value(QStringLiteral("email")).toString(),
                 a.value(QStringLiteral("name")).toString()});
        db.exec(QStringLiteral("INSERT INTO accounts (email, player_id, salt, hash, iterations, confirmed) VALUES (?, ?, ?, ?, ?, ?)"),
                {a.value(QStringLiteral("email")).toString(), playerId, salt, hash, secrets::PasswordIterations,
                 confirmed ? 1 : 0});
        for (const QJsonValue& like : a.value(QStringLiteral("likes")).toArray())
            db.exec(QStringLiteral("INSERT INTO likes (user_id, item_id) VALUES (?, ?)"), {playerId, like.toString()});
    }
    for (const QJsonValue& v : accounts.value(QStringLiteral("keyAccounts")).toArray()) {
        const QJsonObject a = v.toObject();
        const QString playerId = a.value(QStringLiteral("playerId")).toString();
        // The account's key doubles as the player's facebook_id, as it does when loginByKey
        // registers a new one.
        db.exec(QStringLiteral("INSERT INTO players (id, auth_type, email, name, facebook_id, accepts_promotions)"
                               " VALUES (?, 'key', ?, ?, ?, 1)"),
                {playerId, textOrNull(a.value(QStringLiteral("email"))), a.value(QStringLiteral("name")).toString(),
                 a.value(QStringLiteral("key")).toString()});
        db.exec(QStringLiteral("INSERT INTO key_accounts (key, player_id) VALUES (?, ?)"),
                {a.value(QStringLiteral("key")).toString(), playerId});
    }
    for (const QJsonValue& key : accounts.value(QStringLiteral("failingKeys")).toArray())
        db.exec(QStringLiteral("INSERT INTO failing_keys (key) VALUES (?)"), {key.toString()});

    const QJsonObject records = SampleData::load(QStringLiteral("records")).toObject();
    // The sample file nests class, then id, then variant. Each variant is stored with its bases
    // already merged in, so reading a record needs a single row and no knowledge of "$base".
    for (auto cls = records.begin(); cls != records.end(); ++cls) {
        const QJsonObject ids = cls.value().toObject();
        for (auto id = ids.begin(); id != ids.end(); ++id) {
            const QJsonObject variants = id.value().toObject();
            for (const QString& variant : variants.keys())
                db.exec(QStringLiteral("INSERT INTO backend_records (class, id, variant, json) VALUES (?, ?, ?, ?)"),
                        {cls.key(), id.key(), variant, QJsonDocument(merged(variants, variant)).toJson(QJsonDocument::Compact)});
        }
    }
    db.exec(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('backend', '1')"));
}

Reply Backend::handle(const Request& request, const QStringList& path)
{
    const StandinOptions& options = _context.options;
    // Comes before the routing, so a caller without the right headers gets 401 for unknown paths
    // as well and does not learn which calls exist.
    if (!secrets::equal(request.header("X-App-Id"), options.appId.toUtf8())
        || !secrets::equal(request.header("X-Client-Key"), options.clientKey.toUtf8()))
        return Reply::error(401, QStringLiteral("unknown application id or client key"));

    // Built with value() and a size test, because the path may be empty. The route holds only the
    // first two parts, so the login checks below also ask for a path of exactly two.
    const QString route = path.value(0) + QLatin1Char('/') + (path.size() > 1 ? path.at(1) : QString());
    const QString& m = request.method;
    if (path.size() == 2 && path.at(0) == QLatin1String("players") && m == QLatin1String("PUT"))
        return savePlayer(request, path.at(1));
    if (path.size() == 1 && path.at(0) == QLatin1String("logout") && m == QLatin1String("POST"))
        return logout(request);
    if (route == QLatin1String("login/email") && path.size() == 2 && m == QLatin1String("POST"))
        return loginByEmail(request);
    if (route == QLatin1String("login/key") && path.size() == 2 && m == QLatin1String("POST"))
        return loginByKey(request);
    if (path.size() == 3 && path.at(0) == QLatin1String("records") && m == QLatin1String("GET"))
        return record(path.at(1), path.at(2));
    // A POST has no third part, so saveRecord receives an empty id and makes one. A PUT names the
    // record to write.
    if (path.value(0) == QLatin1String("records")
        && ((path.size() == 2 && m == QLatin1String("POST")) || (path.size() == 3 && m == QLatin1String("PUT"))))
        return saveRecord(request, path.at(1), path.value(2));
    return Reply::error(404, QStringLiteral("no such backend call: %1 %2").arg(m, QString::fromUtf8(request.rawPath)));
}

// Builds the JSON form that loggedIn sends to clients. A column that is NULL is left out rather
// than sent as null, and an unknown id gives nullopt.
std::optional<QJsonObject> Backend::player(const QString& id) const
{
    const QList<Database::Row> rows = _context.db->rows(
        QStringLiteral("SELECT auth_type, email, name, facebook_id, accepts_promotions FROM players WHERE id = ?"), {id});
    if (rows.isEmpty())
        return std::nullopt;
    const Database::Row& row = rows.first();
    QJsonObject player{{"id", id}, {"authType", row.at(0).toString()}};
    // In the order of the selected columns, shifted by one because auth_type comes first. A change
    // to the query has to be repeated here.
    const char* keys[] = {"email", "name", "facebookId"};
    for (int i = 0; i < 3; ++i) {
        if (!row.at(i + 1).isNull())
            player.insert(QLatin1String(keys[i]), row.at(i + 1).toString());
    }
    if (!row.at(4).isNull())
        player.insert(QStringLiteral("acceptsPromotions"), row.at(4).toInt() != 0);
    return player;
}

// Finds the player behind the token header. The table holds only hashes, so the token is hashed
// before the lookup. A missing, unknown or expired token gives nullopt; a session is over at the
// very millisecond of expires_at, which agrees with the clean-up in openSession.
std::optional<QString> Backend::sessionPlayer(const Request& request) const
{
    const QByteArray token = request.header("X-Session-Token");
    if (token.isEmpty())
        return std::nullopt;
    const QVariant playerId = _context.db->value(
        QStringLiteral("SELECT player_id FROM player_sessions WHERE token_hash = ? AND expires_at > ?"),
        {secrets::sha256Hex(token), _context.options.nowMs()});
    if (!playerId.isValid())
        return std::nullopt;
    return playerId.toString();
}

// Without a live session the optional is empty and compares unequal to every id, even an empty
// one.
bool Backend::sessionMatches(const Request& request, const QString& playerId) const
{
    return sessionPlayer(request) == playerId;
}

// Returns the token to hand to the client. A session that is kept also keeps its expiry time, as
// nothing here extends it. A new one does not end the player's other sessions, so several clients
// can be logged in side by side.
QString Backend::openSession(const QString& playerId, const Request& request)
{
    // The client already holds a live session of this player: it keeps that one, so its calls
    // under way keep their session too.
    if (sessionMatches(request, playerId))
        return QString::fromUtf8(request.header("X-Session-Token"));
    Database& db = *_context.db;
    const qint64 now = _context.options.nowMs();
    // Expired rows are deleted only here, whenever a new session is opened. Lookups do not depend
    // on it, since they compare the time themselves.
    db.exec(QStringLiteral("DELETE FROM player_sessions WHERE expires_at <= ?"), {now});
    const QByteArray token = secrets::randomBytes(24).toHex();
    // Only the hash is stored. The token itself leaves in the reply and cannot be read back from
    // the database.
    db.exec(QStringLiteral("INSERT INTO player_sessions (token_hash, player_id, expires_at) VALUES (?, ?, ?)"),
            {secrets::sha256Hex(token), playerId, now + _context.options.sessionLifetimeMs});
    return QString::fromLatin1(token);
}

Reply Backend::logout(const Request& request)
{
    // An expired token gets 401 like an unknown one. The delete below ends just the session of
    // this token; others of the same player go on.
    if (!sessionPlayer(request))
        return Reply::error(401, QStringLiteral("no such session"));
    _context.db->exec(QStringLiteral("DELETE FROM player_sessions WHERE token_hash = ?"),
                      {secrets::sha256Hex(request.header("X-Session-Token"))});
    return Reply::json(QJsonObject{});
}

// Drops the address's failures that have left the window and compares the rest with the limit.
// With a limit of 5, the sixth attempt within a window is refused, and attempts work again once
// the oldest of the five has aged out. Refused attempts are not recorded, so they do not prolong
// the wait.
bool Backend::loginsThrottled(const QString& email)
{
    const auto it = _failedLogins.find(email.trimmed().toLower());
    if (it == _failedLogins.end())
        return false;
    const qint64 since = _context.options.nowMs() - FailureWindowMs;
    it->removeIf([since](qint64 at) { return at <= since; });
    // An empty list must not stay in the map: forgetStaleFailures reads the last entry of each
    // list, and loginByEmail takes the mere presence of an address as a recent failure.
    if (it->isEmpty()) {
        _failedLogins.erase(it);
        return false;
    }
    return it->size() >= _context.options.loginFailuresPerMinute;
}

// Limits the password hashes of all addresses together within a window, because each one is slow
// by design. It returns false when the hash must not be made; true has already counted it, so call
// it once per login and directly before hashing.
bool Backend::takeHashBudget(bool unfailedAccount)
{
    const qint64 now = _context.options.nowMs();
    // Both lists are appended to with the current time and are therefore in time order, so
    // removing from the front is enough.
    for (QList<qint64>* times : {&_recentHashes, &_failedHashes}) {
        while (!times->isEmpty() && times->first() <= now - FailureWindowMs)
            times->removeFirst();
    }
    const int budget = _context.options.loginHashesPerMinute;
    if (_recentHashes.size() >= budget)
        return false;
    // A share is kept for accounts that have not failed, so failing logins for ever new
    // addresses cannot shut out the right passwords.
    const int kept = std::max(1, budget / 4);
    // With a budget of 60, 15 are kept: once 45 failed hashes lie in the window, only existing
    // accounts without a recent failure get through, up to 60 in all. The minimum of 1 matters for
    // budgets below 4, where the division gives 0.
    if (!unfailedAccount && _failedHashes.size() >= budget - kept)
        return false;
    _recentHashes.append(now);
    return true;
}

void Backend::loginFailed(const QString& email)
{
    const qint64 now = _context.options.nowMs();
    _failedHashes.append(now);
    forgetStaleFailures(now);
    // If the map is still full after the stale entries went, it is emptied whole to bound its
    // memory. The overall list is untouched, so the hash budget goes on counting those failures.
    if (_failedLogins.size() >= MaxTrackedAddresses)
        _failedLogins.clear();
    _failedLogins[email.trimmed().toLower()].append(now);
}

void Backend::forgetStaleFailures(qint64 now)
{
    // At most once a second: each pass looks at every address.
    if (now - _lastForgetMs < 1000 && _failedLogins.size() < MaxTrackedAddresses)
        return;
    _lastForgetMs = now;
    // The last time in a list is its newest, so an address goes only when all of its failures have
    // left the window.
    _failedLogins.removeIf([now](const auto& entry) { return entry.value().last() <= now - FailureWindowMs; });
}

// Gives the number of addresses with a failure still in the window. Resetting the time of the last
// pass makes the once-a-second rule let this pass through, so the count holds no stale entries.
qsizetype Backend::trackedLoginAddresses()
{
    _lastForgetMs = 0;
    forgetStaleFailures(_context.options.nowMs());
    return _failedLogins.size();
}

// Only notes the address in memory. One address may appear several times, and the 1001st entry
// pushes out the oldest.
void Backend::confirmationSent(const QString& email)
{
    _confirmationsSent.append(email);
    if (_confirmationsSent.size() > MaxConfirmationsKept)
        _confirmationsSent.remove(0, _confirmationsSent.size() - MaxConfirmationsKept);
}

// Creates or updates the player named in the path. All checks run before the first write, so a
// refused request leaves the database as it was. The reply carries a session token only when the
// player is new and is an empty object otherwise.
Reply Backend::savePlayer(const Request& request, const QString& id)
{
    if (!isPlayerId(id))
        return Reply::error(400, QStringLiteral("a player id is 1 to 64 letters, digits, \"-\" or \"_\""));
    if (request.mediaType() != "application/json")
        return Reply::error(415, QStringLiteral("the body must be JSON (Content-Type: application/json)"));
    const std::optional<QJsonObject> body = request.jsonObject();
    if (!body)
        return Reply::error(400, QStringLiteral("the body is not a JSON object"));
    if (holdsPasswordKey(*body))
        return Reply::error(400, QStringLiteral("a player record never carries a password"));
    // "authType" and "accessRights" are accepted, as a client may send back the whole record, but
    // their values are not used: a player cannot change its own type this way.
    static const QStringList known{"id", "authType", "accessRights", "email", "name", "facebookId", "acceptsPromotions"};
    for (const QString& key : body->keys()) {
        if (!known.contains(key))
            return Reply::error(400, QStringLiteral("unknown key \"%1\"").arg(key));
    }
    // An id that is not a text reads as empty and so counts as different too.
    if (body->contains(QStringLiteral("id")) && body->value(QStringLiteral("id")).toString() != id)
        return Reply::error(400, QStringLiteral("the id of the body differs from the address"));
    if (auto bad = checkPlayerFields(*body))
        return *bad;

    const std::optional<QJsonObject> existing = player(id);
    // A known player, guest or account, is changed only with its own session; a new id becomes
    // a guest whose session goes to the one who saved it.
    if (existing && !sessionMatches(request, id))
        return Reply::error(401, QStringLiteral("saving this player needs its session token"));
    QJsonObject answer;
    inTransaction(*_context.db, [&] {
        // The row has to be inserted before storeGuestValues runs, which only updates and would
        // otherwise change nothing.
        if (!existing) {
            _context.db->exec(QStringLiteral("INSERT INTO players (id, auth_type) VALUES (?, ?)"), {id, Guest});
            answer.insert(QStringLiteral("sessionToken"), openSession(id, request));
        }
        // Passes the stored type back in, so saving values does not turn an account into a guest.
        storeGuestValues(id, *body, existing ? existing->value(QStringLiteral("authType")).toString() : Guest);
    });
    return Reply::json(answer);
}

// Writes the values a client sent into an existing player row. A key that is missing leaves its
// column alone, while a JSON null clears it, so partial updates are possible. The caller must have
// run checkPlayerFields and opened the transaction.
void Backend::storeGuestValues(const QString& playerId, const QJsonObject& guest, const QString& authType)
{
    Database& db = *_context.db;
    db.exec(QStringLiteral("UPDATE players SET auth_type = ? WHERE id = ?"), {authType, playerId});
    const QList<std::pair<const char*, const char*>> columns{{"email", "email"}, {"name", "name"}, {"facebookId", "facebook_id"}};
    for (const auto& [key, column] : columns) {
        // The column name goes into the statement as text, which works because it comes from the
        // fixed list above; the values are bound.
        if (guest.contains(QLatin1String(key)))
            db.exec(QStringLiteral("UPDATE players SET %1 = ? WHERE id = ?").arg(QLatin1String(column)),
                    {textOrNull(guest.value(QLatin1String(key))), playerId});
    }
    const QJsonValue promotions = guest.value(QStringLiteral("acceptsPromotions"));
    if (!promotions.isUndefined())
        db.exec(QStringLiteral("UPDATE players SET accepts_promotions = ? WHERE id = ?"),
                {promotions.isBool() ? QVariant(promotions.toBool() ? 1 : 0) : QVariant(), playerId});
}

// The guest's id becomes the new account's id: an id nobody holds yet, or a guest whose session
// the request carries, unless it already belongs to an account. Any other id stays as it is and
// the account gets an id of its own.
QString Backend::playerIdFor(const QJsonObject& login, const Request& request)
{
    const QString guestId = login.value(QStringLiteral("guestId")).toString();
    if (isPlayerId(guestId)) {
        const std::optional<QJsonObject> existing = player(guestId);
        if (!existing
            || (existing->value(QStringLiteral("authType")).toString() == Guest && sessionMatches(request, guestId))) {
            // The type "guest" does not settle it, since an unconfirmed e-mail account has it as
            // well. Both account tables are asked, so that one player id never ends up with a
            // second login through this path.
            const bool linked = _context.db
                                    ->value(QStringLiteral("SELECT 1 FROM accounts WHERE player_id = ? UNION"
                                                           " SELECT 1 FROM key_accounts WHERE player_id = ?"),
                                            {guestId, guestId})
                                    .isValid();
            if (!linked) {
                if (!existing)
                    _context.db->exec(QStringLiteral("INSERT INTO players (id, auth_type) VALUES (?, ?)"), {guestId, Guest});
                return guestId;
            }
        }
    }
    // Reached for a missing or malformed guest id, for another player's id and for one that
    // already has an account. withSession later sees the difference by comparing ids.
    const QString id = newPlayerId();
    _context.db->exec(QStringLiteral("INSERT INTO players (id, auth_type) VALUES (?, ?)"), {id, Guest});
    return id;
}

// The common end of successful logins. The type is written first, so that the player in the reply
// already shows it. The row must exist, because the result of player is dereferenced without a
// test.
Reply Backend::loggedIn(const QString& playerId, const QString& authType, const Request& request)
{
    _context.db->exec(QStringLiteral("UPDATE players SET auth_type = ? WHERE id = ?"), {authType, playerId});
    const QString token = openSession(playerId, request);
    return Reply::json(QJsonObject{{"player", *player(playerId)}, {"sessionToken", token}});
}

// Adds the player id and a session to a failure reply, so that a guest whose account still waits
// for confirmation can go on playing under its id. Both callers get here only after the account
// was just created or its password matched.
Reply Backend::withSession(Reply failure, const QString& playerId, const QJsonObject& login, const Request& request)
{
    // The account has an id other than the guest's, so the client keeps its own player and gets
    // the plain failure.
    if (playerId != login.value(QStringLiteral("guestId")).toString())
        return failure;
    QJsonObject body = QJsonDocument::fromJson(failure.body).object();
    body.insert(QStringLiteral("playerId"), playerId);
    body.insert(QStringLiteral("sessionToken"), openSession(playerId, request));
    return Reply::json(body, failure.status);
}

// Covers registration and login in one call. An unknown address with "recheck" false creates an
// account and answers 403 until it is confirmed; with "recheck" true nothing is created. A known
// address must match its password first, and only then does the reply tell whether the account is
// confirmed.
Reply Backend::loginByEmail(const Request& request)
{
    const std::optional<QJsonObject> body = request.jsonObject();
    if (request.mediaType() != "application/json" || !body)
        return Reply::error(400, QStringLiteral("the body must be a JSON object"));
    const QString email = body->value(QStringLiteral("email")).toString();
    const QString password = body->value(QStringLiteral("password")).toString();
    const QJsonValue recheckValue = body->value(QStringLiteral("recheck"));
    const QJsonObject guest = body->value(QStringLiteral("guest")).toObject();
    // "recheck" has no default, because it decides whether an unknown address becomes a new
    // account.
    if (email.isEmpty() || password.isEmpty() || !recheckValue.isBool())
        return Reply::error(400, QStringLiteral("an e-mail login takes \"email\", \"password\" and \"recheck\" (true or false)"));
    if (email.size() > MaxEmailChars)
        return Reply::error(400, QStringLiteral("an e-mail address is at most %1 characters").arg(MaxEmailChars));
    if (auto bad = checkPlayerFields(guest))
        return *bad;
    // Counted in UTF-8 bytes, not characters: a password of ten two-byte letters counts as 20. It
    // bounds the input before any hashing.
    if (password.toUtf8().size() > secrets::MaxPasswordBytes)
        return Reply::error(400, QStringLiteral("a password is at most %1 bytes").arg(secrets::MaxPasswordBytes));
    // Tried too often without success: refused before any hashing, whatever the password.
    if (loginsThrottled(email))
        return loginFailure(429, QStringLiteral("too many failed logins for this address; try again in a minute"), false);
    const bool recheck = recheckValue.toBool();

    Database& db = *_context.db;
    const QList<Database::Row> rows = db.rows(
        QStringLiteral("SELECT player_id, salt, hash, iterations, confirmed FROM accounts WHERE email = ?"), {email});
    // The address counts as unfailed only if it has an account and no entry in the failure map.
    // loginsThrottled has just removed an entry that ran out, so what is left is a recent failure.
    if (!takeHashBudget(!rows.isEmpty() && !_failedLogins.contains(email.trimmed().toLower())))
        return loginFailure(429, QStringLiteral("too many logins just now; try again in a minute"), false);
    if (rows.isEmpty()) {
        if (recheck) {
            // As long as for a known address, so the answer tells nothing.
            static const QByteArray dummySalt = secrets::randomBytes(16);
            // The result is dropped on purpose; only the time it takes matters. The failure is
            // then recorded as for a wrong password, so unknown addresses are throttled in the
            // same way.
            secrets::hashPassword(password, dummySalt, secrets::PasswordIterations);
            loginFailed(email);
            return loginFailure(401, QStringLiteral("invalid credentials"), false);
        }
        // A new account: it keeps the guest's id and values, and waits for its confirmation.
        QString playerId;
        // One transaction for the player, its values and the account, so that no account points to
        // a player that was not stored.
        inTransaction(db, [&] {
            playerId = playerIdFor(*body, request);
            QJsonObject values = guest;
            // The address of the login replaces any the guest values carry, so the player and the
            // account agree.
            values.insert(QStringLiteral("email"), email);
            storeGuestValues(playerId, values, Guest);
            const QByteArray salt = secrets::randomBytes(16);
            db.exec(QStringLiteral("INSERT INTO accounts (email, player_id, salt, hash, iterations, confirmed) VALUES (?, ?, ?, ?, ?, 0)"),
                    {email, playerId, salt, secrets::hashPassword(password, salt, secrets::PasswordIterations),
                     secrets::PasswordIterations});
        });
        confirmationSent(email);
        return withSession(loginFailure(403, QStringLiteral("confirmation sent"), true), playerId, *body, request);
    }
    const Database::Row& account = rows.first();
    const QString playerId = account.at(0).toString();
    // Uses the iteration count stored with the account, so hashes made with an earlier count still
    // match after the constant is changed.
    const QByteArray hash = secrets::hashPassword(password, account.at(1).toByteArray(), account.at(3).toInt());
    if (!secrets::equal(hash, account.at(2).toByteArray())) {
        loginFailed(email);
        return loginFailure(401, QStringLiteral("invalid credentials"), false);
    }
    // Only a caller with the right password gets this far, and no failure is recorded for it.
    if (account.at(4).toInt() == 0) {
        // The confirmation goes out again at a registration, never at a re-check.
        if (!recheck)
            confirmationSent(email);
        return withSession(loginFailure(403, QStringLiteral("e-mail not confirmed"), !recheck), playerId, *body, request);
    }
    return loggedIn(playerId, QStringLiteral("email"), request);
}

// Logs in with a key and the token that proves it. There is no throttle or hash budget, as no
// password hash is made. The refusal of failing keys comes after the token check, so that it is
// told only to someone who holds a valid token.
Reply Backend::loginByKey(const Request& request)
{
    const std::optional<QJsonObject> body = request.jsonObject();
    if (request.mediaType() != "application/json" || !body)
        return Reply::error(400, QStringLiteral("the body must be a JSON object"));
    const QString key = body->value(QStringLiteral("key")).toString();
    const QString token = body->value(QStringLiteral("token")).toString();
    const QJsonObject guest = body->value(QStringLiteral("guest")).toObject();
    if (key.isEmpty() || token.isEmpty())
        return Reply::error(400, QStringLiteral("a key login takes \"key\" and \"token\""));
    if (key.size() > MaxKeyChars)
        return Reply::error(400, QStringLiteral("a key is at most %1 characters").arg(MaxKeyChars));
    if (auto bad = checkPlayerFields(guest))
        return *bad;
    // The key is a public id; only a token issued for that id proves it.
    if (!secrets::equal(token.toUtf8(), secrets::facebookToken(key, _context.options.facebookSecret).toUtf8()))
        return loginFailure(401, QStringLiteral("the key is not proven by its token"), false);

    Database& db = *_context.db;
    if (db.value(QStringLiteral("SELECT 1 FROM failing_keys WHERE key = ?"), {key}).isValid())
        return loginFailure(401, QStringLiteral("key login refused"), false);
    const QVariant known = db.value(QStringLiteral("SELECT player_id FROM key_accounts WHERE key = ?"), {key});
    // A known key leads to its own player; the guest id and guest values of the request are then
    // ignored, so they do not overwrite the account.
    if (known.isValid())
        return loggedIn(known.toString(), QStringLiteral("key"), request);
    QString playerId;
    inTransaction(db, [&] {
        playerId = playerIdFor(*body, request);
        QJsonObject values = guest;
        // The proven key replaces whatever "facebookId" the guest values claim.
        values.insert(QStringLiteral("facebookId"), key);
        storeGuestValues(playerId, values, Guest);
        db.exec(QStringLiteral("INSERT INTO key_accounts (key, player_id) VALUES (?, ?)"), {key, playerId});
    });
    return loggedIn(playerId, QStringLiteral("key"), request);
}

// Answers from the variant chosen for the id. The choice is keyed by the id alone, so it applies
// to that id in every class. Four names give a failure before any database lookup; the others name
// a stored row.
Reply Backend::record(const QString& recordClass, const QString& id)
{
    const QString variant = recordVariant(id);
    if (variant == QLatin1String("fail"))
        return Reply::error(500, QStringLiteral("the record cannot be read now"));
    if (variant == QLatin1String("missing"))
        return Reply::error(404, QStringLiteral("no record %1/%2").arg(recordClass, id));
    // Opens a JSON object and does not close it, so that the client's parser fails on a reply with
    // the right content type.
    if (variant == QLatin1String("unreadable"))
        return Reply::bytes("{\"id\": \"" + id.toUtf8() + "\", ", "application/json");
    if (variant == QLatin1String("unreachable"))
        return Reply::dropped();
    const QString stored = variant == QLatin1String("slow") ? QStringLiteral("default") : variant;
    QVariant json = _context.db->value(
        QStringLiteral("SELECT json FROM backend_records WHERE class = ? AND id = ? AND variant = ?"), {recordClass, id, stored});
    // Records saved by clients are only looked at when the samples have no such row. saveRecord
    // refuses the classes of the samples, so the two do not overlap.
    if (!json.isValid())
        json = _context.db->value(QStringLiteral("SELECT json FROM saved_records WHERE class = ? AND id = ?"), {recordClass, id});
    if (!json.isValid())
        return Reply::error(404, QStringLiteral("no record %1/%2").arg(recordClass, id));
    QJsonObject record = withoutPasswordKeys(_context.storedJson(json)).toObject();
    // Set after the copy, so these two win over what the stored JSON holds under the same names.
    record.insert(QStringLiteral("id"), id);
    record.insert(QStringLiteral("accessRights"), QStringLiteral("r"));
    Reply reply = Reply::json(record);
    if (variant == QLatin1String("slow"))
        reply.delayMs = _context.options.slowReplyMs;
    return reply;
}

// Records the client writes (other than players): saved as they come, under the backend's id for
// a new one. The sample records are read-only.
Reply Backend::saveRecord(const Request& request, const QString& recordClass, const QString& id)
{
    if (request.mediaType() != "application/json")
        return Reply::error(415, QStringLiteral("the body must be JSON (Content-Type: application/json)"));
    const std::optional<QJsonObject> body = request.jsonObject();
    if (!body)
        return Reply::error(400, QStringLiteral("the body is not a JSON object"));
    if (!isPlayerId(recordClass) || (!id.isEmpty() && !isPlayerId(id)))
        return Reply::error(400, QStringLiteral("a record class or id is 1 to 64 letters, digits, \"-\" or \"_\""));
    // One sample row closes its whole class, for new ids as well as for the existing ones.
    if (_context.db->value(QStringLiteral("SELECT 1 FROM backend_records WHERE class = ?"), {recordClass}).isValid())
        return Reply::error(403, QStringLiteral("records of %1 are read-only").arg(recordClass));
    const std::optional<QString> owner = sessionPlayer(request);
    if (!owner)
        return Reply::error(401, QStringLiteral("saving a record needs a session token"));
    if (holdsPasswordKey(*body))
        return Reply::error(400, QStringLiteral("a record never carries a password"));
    // Without an id in the path a new one is made, and any "id" in the body is overwritten further
    // down. The reply tells the client which id was used.
    const QString recordId = id.isEmpty() ? newPlayerId() : id;
    const QList<Database::Row> stored
        = _context.db->rows(QStringLiteral("SELECT owner FROM saved_records WHERE class = ? AND id = ?"), {recordClass, recordId});
    // A row from before records had owners yields an empty text here, which matches no player, so
    // it stays as it is.
    if (!stored.isEmpty() && stored.first().value(0).toString() != *owner)
        return Reply::error(403, QStringLiteral("the record belongs to another player"));
    QJsonObject record = *body;
    record.insert(QStringLiteral("id"), recordId);
    // Measured after the id went in and in compact form, so the limit applies to the bytes stored
    // and not to the request's own spacing.
    const QByteArray json = QJsonDocument(record).toJson(QJsonDocument::Compact);
    if (json.size() > MaxRecordBytes)
        return Reply::error(413, QStringLiteral("a record is at most %1 bytes").arg(MaxRecordBytes));
    // What the player stores besides this record, which a save replaces.
    const Database::Row others = _context.db->rows(
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(LENGTH(json)), 0) FROM saved_records WHERE owner = ?"
                       " AND NOT (class = ? AND id = ?)"),
        {*owner, recordClass, recordId}).value(0);
    // This record itself is left out of the totals: a player with 100 records can still replace
    // one of them, as the others are 99, but is refused a 101st. The bytes work alike, the new
    // size being added to the others' sum.
    if (others.value(0).toLongLong() >= MaxRecordsPerPlayer
        || others.value(1).toLongLong() + json.size() > MaxRecordBytesPerPlayer)
        return Reply::error(413, QStringLiteral("a player stores at most %1 records and %2 bytes of them")
                                     .arg(MaxRecordsPerPlayer).arg(MaxRecordBytesPerPlayer));
    _context.db->exec(QStringLiteral("INSERT OR REPLACE INTO saved_records (class, id, json, owner) VALUES (?, ?, ?, ?)"),
                      {recordClass, recordId, json, *owner});
    return Reply::json(QJsonObject{{"id", recordId}});
}

// Takes the address exactly as it was registered, without the trimming and lower-casing of the
// failure map. The player's type stays "guest" until the next login. Confirming twice does no harm
// and returns true again.
bool Backend::confirmEmail(const QString& email)
{
    if (!_context.db->value(QStringLiteral("SELECT 1 FROM accounts WHERE email = ?"), {email}).isValid())
        return false;
    _context.db->exec(QStringLiteral("UPDATE accounts SET confirmed = 1 WHERE email = ?"), {email});
    return true;
}

// Returns false for a variant the id does not have, and for every variant of an id without sample
// rows. The choice is held in memory and lasts until it is replaced or this object goes.
bool Backend::setRecordVariant(const QString& recordId, const QString& variant)
{
    if (!recordVariants(recordId).contains(variant))
        return false;
    _variants.insert(recordId, variant);
    return true;
}

QString Backend::recordVariant(const QString& recordId) const
{
    return _variants.value(recordId, QStringLiteral("default"));
}

QStringList Backend::recordVariants(const QString& recordId) const
{
    QStringList names;
    for (const Database::Row& row :
         _context.db->rows(QStringLiteral("SELECT DISTINCT variant FROM backend_records WHERE id = ? ORDER BY variant"), {recordId}))
        names.append(row.at(0).toString());
    // An id without sample rows gets no behaviours either, which is what makes setRecordVariant
    // refuse it.
    if (names.isEmpty())
        return names;
    return names + Behaviours;
}

} // namespace standin
