#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace standin {

using Pairs = QList<QPair<QString, QString>>;
using HeaderPairs = QList<QPair<QByteArray, QByteArray>>;

// Splits "a=1&b=2" into decoded name/value pairs in their order. A "+" stands for a blank only
// in form bodies; in an address it is a plus like any other character.
Pairs parsePairs(const QByteArray& text, bool plusIsSpace);
std::optional<QString> pairValue(const Pairs& pairs, const QString& name);
// The value of a header, its name compared without case; empty when it is missing.
QByteArray headerValue(const HeaderPairs& headers, const QByteArray& name);
// Percent-encodes a value so that it stays one path segment or one parameter value.
QByteArray encodeComponent(const QString& value);

// One request as the handlers see it: the path split into decoded segments, so that "%2F"
// inside a segment never becomes a separator.
struct Request {
    QString method;
    QByteArray rawPath;
    QStringList segments; // without the leading slash; a double slash gives an empty segment
    QByteArray rawQuery;
    Pairs params;
    HeaderPairs headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headerValue(headers, name); }
    // The media type without its parameters, in lower case ("application/json").
    QByteArray mediaType() const;
    std::optional<QJsonObject> jsonObject() const;
    Pairs formFields() const;
    std::optional<QString> param(const QString& name) const { return pairValue(params, name); }
};

// What a handler answers; the server writes it, possibly later or not at all.
struct Reply {
    enum class Transport { Normal, Drop, DropMidReply };

    int status = 200;
    QByteArray contentType;
    QByteArray body;
    HeaderPairs headers;
    Transport transport = Transport::Normal;
    int delayMs = 0;

    static Reply json(const QJsonValue& value, int status = 200); // an object or an array
    static Reply error(int status, const QString& message);
    static Reply bytes(const QByteArray& body, const QByteArray& contentType, int status = 200);
    static Reply html(const QString& page, int status = 200);
    static Reply redirect(const QByteArray& location);
    static Reply dropped();
};

} // namespace standin
