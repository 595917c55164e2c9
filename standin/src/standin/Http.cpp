/*
 * Turns raw request bytes into values the handlers can use, and builds their replies. Queries and
 * form bodies share one pair parser, and the reply factories for JSON, errors, pages and redirects
 * all end in Reply::bytes. Nothing is sent here: a Reply only describes what the server should
 * write.
 */
#include "standin/Http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace standin {

namespace {

// Plus signs are replaced before percent-decoding so that an encoded one survives: "a+b%2Bc"
// becomes "a b+c".
QString decode(QByteArray part, bool plusIsSpace)
{
    if (plusIsSpace)
        part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

} // namespace

// Splits before decoding, so "%26" and "%3D" stay inside their name or value. "a=1&&b&c=x=y" gives
// a with "1", b with an empty value and c with "x=y".
Pairs parsePairs(const QByteArray& text, bool plusIsSpace)
{
    Pairs pairs;
    if (text.isEmpty())
        return pairs;
    for (const QByteArray& piece : text.split('&')) {
        if (piece.isEmpty())
            continue;
        const qsizetype eq = piece.indexOf('=');
        if (eq < 0)
            pairs.append({decode(piece, plusIsSpace), QString()});
        else
            pairs.append({decode(piece.left(eq), plusIsSpace), decode(piece.mid(eq + 1), plusIsSpace)});
    }
    return pairs;
}

// The first of several equal names wins; nullopt tells a missing name from an empty value.
std::optional<QString> pairValue(const Pairs& pairs, const QString& name)
{
    for (const auto& [key, value] : pairs) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

QByteArray encodeComponent(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

QByteArray headerValue(const HeaderPairs& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray Request::mediaType() const
{
    QByteArray type = header("Content-Type");
    const qsizetype semicolon = type.indexOf(';');
    if (semicolon >= 0)
        type.truncate(semicolon);
    return type.trimmed().toLower();
}

// An empty body, malformed JSON or a top-level array gives nullopt; the Content-Type is not looked
// at.
std::optional<QJsonObject> Request::jsonObject() const
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

Pairs Request::formFields() const
{
    return parsePairs(body, true);
}

// A value that is neither an array nor an object is sent as "{}".
Reply Reply::json(const QJsonValue& value, int status)
{
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return bytes(doc.toJson(QJsonDocument::Compact), "application/json", status);
}

// The status appears both in the JSON body and as the reply's own status.
Reply Reply::error(int status, const QString& message)
{
    return json(QJsonObject{{"error", message}, {"status", status}}, status);
}

Reply Reply::bytes(const QByteArray& body, const QByteArray& contentType, int status)
{
    Reply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

Reply Reply::html(const QString& page, int status)
{
    return bytes(page.toUtf8(), "text/html; charset=utf-8", status);
}

Reply Reply::redirect(const QByteArray& location)
{
    Reply reply = html(QStringLiteral("<!doctype html><title>Redirect</title>"), 302);
    reply.headers.append({"Location", location});
    return reply;
}

// The status stays at its default of 200; only transport marks the reply as dropped.
Reply Reply::dropped()
{
    Reply reply;
    reply.transport = Transport::Drop;
    return reply;
}

} // namespace standin
