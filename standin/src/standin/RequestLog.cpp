#include "standin/RequestLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace standin {

const QByteArray RequestLog::Redacted = "REDACTED";

namespace {

bool isSecretHeader(const QByteArray& name)
{
    static const QSet<QByteArray> names{"x-client-key", "x-session-token", "authorization", "cookie"};
    return names.contains(name.toLower());
}

// Replaces the values of secret pairs in "a=1&b=2" text, keeping everything else as sent.
QByteArray redactPairs(const QByteArray& text, bool plusIsSpace)
{
    QList<QByteArray> pieces = text.split('&');
    bool changed = false;
    for (QByteArray& piece : pieces) {
        const qsizetype eq = piece.indexOf('=');
        const QByteArray name = eq < 0 ? piece : piece.left(eq);
        const Pairs decoded = parsePairs(name, plusIsSpace);
        if (!decoded.isEmpty() && RequestLog::isSecretName(decoded.first().first)) {
            piece = name + '=' + RequestLog::Redacted;
            changed = true;
        }
    }
    return changed ? pieces.join('&') : text;
}

bool redactJson(QJsonValue& value)
{
    bool changed = false;
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (RequestLog::isSecretName(it.key())) {
                it.value() = QString::fromLatin1(RequestLog::Redacted);
                changed = true;
            } else {
                QJsonValue inner = it.value();
                if (redactJson(inner)) {
                    it.value() = inner;
                    changed = true;
                }
            }
        }
        value = object;
    } else if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            QJsonValue inner = *it;
            if (redactJson(inner)) {
                *it = inner;
                changed = true;
            }
        }
        value = array;
    }
    return changed;
}

QByteArray redactBody(const QByteArray& body, const QByteArray& mediaType)
{
    if (mediaType == "application/x-www-form-urlencoded")
        return redactPairs(body, true);
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isNull())
        return body;
    QJsonValue value = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    if (!redactJson(value))
        return body;
    return value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
}

QJsonArray pairsToJson(const Pairs& pairs)
{
    QJsonArray array;
    for (const auto& [name, value] : pairs)
        array.append(QJsonArray{name, value});
    return array;
}

} // namespace

bool RequestLog::isSecretName(const QString& name)
{
    static const QSet<QString> names{QStringLiteral("card_number"), QStringLiteral("card_cvv"),
                                     QStringLiteral("password"), QStringLiteral("token"),
                                     QStringLiteral("access_token"), QStringLiteral("sessionToken")};
    return names.contains(name);
}

QJsonObject LoggedRequest::toJson() const
{
    QJsonObject headerObject;
    for (const auto& [name, value] : headers)
        headerObject.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return QJsonObject{
        {"seq", seq},
        {"method", method},
        {"path", QString::fromLatin1(path)},
        {"segments", QJsonArray::fromStringList(segments)},
        {"query", QString::fromLatin1(query)},
        {"params", pairsToJson(params)},
        {"contentType", QString::fromLatin1(contentType)},
        {"headers", headerObject},
        {"body", QString::fromUtf8(body)},
        {"status", status},
        {"received", received},
        {"answered", answered},
    };
}

RequestLog::RequestLog(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    _file = std::make_unique<QFile>(filePath);
    if (!_file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("standin: cannot open the request log %s", qPrintable(filePath));
        _file.reset();
    }
}

int RequestLog::begin(const Request& request)
{
    LoggedRequest entry;
    entry.seq = _nextSeq++;
    entry.method = request.method;
    entry.path = request.rawPath;
    entry.segments = request.segments;
    entry.query = redactPairs(request.rawQuery, false);
    for (const auto& [name, value] : request.params)
        entry.params.append({name, isSecretName(name) ? QString::fromLatin1(Redacted) : value});
    entry.contentType = request.header("Content-Type");
    for (const auto& [name, value] : request.headers)
        entry.headers.append({name, isSecretHeader(name) ? Redacted : value});
    entry.body = redactBody(request.body, request.mediaType());
    entry.received = ++_clock;
    _entries.append(entry);
    if (_entries.size() > MaxEntries)
        _entries.removeFirst();
    return entry.seq;
}

void RequestLog::finish(int seq, int status)
{
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        LoggedRequest& entry = *it;
        if (entry.seq != seq)
            continue;
        entry.status = status;
        entry.answered = ++_clock;
        if (_file) {
            _file->write(QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact) + '\n');
            _file->flush();
        }
        return;
    }
}

} // namespace standin
