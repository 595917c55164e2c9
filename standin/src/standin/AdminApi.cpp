/*
 * Answers the test hooks by changing or reading the state of the running server: its request log,
 * faults, home page variant, and the backend's confirmations and record variants. Each request
 * first passes the refusal check and is then matched by joined path and method; what matches
 * nothing gets a 404. The class keeps no state but the server reference.
 */
#include "standin/AdminApi.h"

#include "standin/Backend.h"
#include "standin/ShopApi.h"
#include "standin/StandinServer.h"

#include <QJsonArray>

namespace standin {

// Gives the reply to send when a request is turned away, or nullopt when it may go on.
std::optional<Reply> AdminApi::refusal(const Request& request) const
{
    if (!_server.options().adminHooks)
        return Reply::error(403, QStringLiteral("the test hooks are switched off (start with --admin-hooks)"));
    // A page in a browser on this machine must not reach them, not even by a name that resolves
    // here: the Host must be this server's, a browser's Origin its own, and a body JSON, which a
    // page cannot send to another origin without asking first.
    const QByteArray port = QByteArray::number(_server.port());
    const auto isOwn = [&](const QByteArray& value, const QByteArray& scheme) {
        return value == scheme + "127.0.0.1:" + port || value == scheme + "localhost:" + port;
    };
    if (!isOwn(request.header("Host"), {}))
        return Reply::error(403, QStringLiteral("the test hooks take requests for this server's own host only"));
    const QByteArray origin = request.header("Origin");
    const QByteArray site = request.header("Sec-Fetch-Site");
    // Both headers may be absent, as with command-line clients, and then do not count against the
    // request. "none" is what a browser sends for a page the user opened directly.
    if ((!origin.isEmpty() && !isOwn(origin, "http://")) || (!site.isEmpty() && site != "same-origin" && site != "none"))
        return Reply::error(403, QStringLiteral("the test hooks take no requests from other origins"));
    // Every method but GET needs the JSON type, so a DELETE without a body has to send the header
    // too.
    if (request.method != QLatin1String("GET") && request.mediaType() != "application/json")
        return Reply::error(415, QStringLiteral("the test hooks take JSON bodies (Content-Type: application/json)"));
    return std::nullopt;
}

Reply AdminApi::handle(const Request& request, const QStringList& path)
{
    if (auto refused = refusal(request))
        return *refused;
    const QString& m = request.method;
    const QString what = path.join(QLatin1Char('/'));
    if (what == QLatin1String("log") && m == QLatin1String("GET")) {
        QJsonArray list;
        for (const LoggedRequest& entry : _server.requestLog().entries())
            list.append(entry.toJson());
        return Reply::json(list);
    }
    if (what == QLatin1String("log") && m == QLatin1String("DELETE")) {
        _server.requestLog().clear();
        return Reply::json(QJsonObject{});
    }
    // Passed on whatever the method, as fault tells DELETE and POST apart itself.
    if (what == QLatin1String("fault"))
        return fault(request);
    if (what == QLatin1String("homepage") && m == QLatin1String("POST")) {
        // A body that is no JSON object counts as an empty one, so the variant becomes an empty
        // text and the shop decides on it.
        const QString variant = request.jsonObject().value_or(QJsonObject{}).value(QStringLiteral("variant")).toString();
        if (!_server.shop().setHomePageVariant(variant))
            return Reply::error(400, QStringLiteral("no home page variant \"%1\"").arg(variant));
        return Reply::json(QJsonObject{});
    }
    const QJsonObject body = request.jsonObject().value_or(QJsonObject{});
    if (what == QLatin1String("backend/confirm") && m == QLatin1String("POST")) {
        const QString email = body.value(QStringLiteral("email")).toString();
        if (!_server.backend().confirmEmail(email))
            return Reply::error(404, QStringLiteral("no account \"%1\"").arg(email));
        return Reply::json(QJsonObject{});
    }
    if (what == QLatin1String("backend/variant") && m == QLatin1String("POST")) {
        const QString record = body.value(QStringLiteral("record")).toString();
        const QString variant = body.value(QStringLiteral("variant")).toString();
        if (!_server.backend().setRecordVariant(record, variant))
            return Reply::error(400, QStringLiteral("no variant \"%1\" of record \"%2\"").arg(variant, record));
        return Reply::json(QJsonObject{});
    }
    return Reply::error(404, QStringLiteral("no such test hook: %1 %2").arg(m, what));
}

Reply AdminApi::fault(const Request& request)
{
    const std::optional<QJsonObject> body = request.jsonObject();
    if (request.method == QLatin1String("DELETE")) {
        // The presence of the key decides, not its value: with "path" one entry is cleared,
        // without it all of them.
        if (body && body->contains(QStringLiteral("path")))
            _server.faults().clear(body->value(QStringLiteral("path")).toString());
        else
            _server.faults().clearAll();
        return Reply::json(QJsonObject{});
    }
    if (request.method != QLatin1String("POST") || !body)
        return Reply::error(400, QStringLiteral("POST a JSON object {\"path\", \"kind\", ...}"));
    const std::optional<Fault::Kind> kind = Fault::kindFromName(body->value(QStringLiteral("kind")).toString());
    if (!kind)
        return Reply::error(400, QStringLiteral("kind is one of status, drop, drop-mid-reply, not-json, slow"));
    Fault fault;
    fault.kind = *kind;
    // toInt falls back to its argument for a missing value and also for one that is not a whole
    // number, such as a text.
    fault.status = body->value(QStringLiteral("status")).toInt(500);
    fault.delayMs = body->value(QStringLiteral("delayMs")).toInt(0);
    fault.times = body->value(QStringLiteral("times")).toInt(-1);
    // Checked for each kind, not just "status": a "drop" sent with status 200 is refused too,
    // while one without a status passes with 500.
    if (fault.status < 400 || fault.status > 599)
        return Reply::error(400, QStringLiteral("status must be from 400 to 599"));
    _server.faults().set(body->value(QStringLiteral("path")).toString(), fault);
    return Reply::json(QJsonObject{});
}

} // namespace standin
