#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace test {

// A request log entry as text without its arrival's clock stamp, whose digits may hold any short
// secret by chance.
inline QByteArray unstamped(QJsonObject entry)
{
    entry.remove(QStringLiteral("receivedAtUs"));
    return QJsonDocument(entry).toJson(QJsonDocument::Compact);
}

// A request log file's text, each entry unstamped; a line that is not an entry stays as it is.
inline QByteArray unstampedLogFile(const QString& path)
{
    QByteArray text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return text;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        text += doc.isObject() ? unstamped(doc.object()) : line;
        text += '\n';
    }
    return text;
}

} // namespace test
