#include "standin/AdminApi.h"

#include "standin/Backend.h"
#include "standin/ShopApi.h"
#include "standin/StandinServer.h"

#include <QJsonArray>

namespace standin {

Reply AdminApi::handle(const Request& request, const QStringList& path)
{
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
    if (what == QLatin1String("fault"))
        return fault(request);
    if (what == QLatin1String("homepage") && m == QLatin1String("POST")) {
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
    fault.status = body->value(QStringLiteral("status")).toInt(500);
    fault.delayMs = body->value(QStringLiteral("delayMs")).toInt(0);
    fault.times = body->value(QStringLiteral("times")).toInt(-1);
    if (fault.status < 400 || fault.status > 599)
        return Reply::error(400, QStringLiteral("status must be from 400 to 599"));
    _server.faults().set(body->value(QStringLiteral("path")).toString(), fault);
    return Reply::json(QJsonObject{});
}

} // namespace standin
