#pragma once

// Reading the analytics file the desktop analytics stand-in writes (one JSON object a line).

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The screen views among the lines, in order.
inline QStringList screenViewsIn(const QString& analyticsLines)
{
    QStringList names;
    for (const QString& line : analyticsLines.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject hit = QJsonDocument::fromJson(line.toUtf8()).object();
        if (hit.value("call") == "trackScreenView")
            names << hit.value("id").toString();
    }
    return names;
}
