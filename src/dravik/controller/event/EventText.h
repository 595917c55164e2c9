/*
 * Builds the one-line text that several events return from toString, so that they share one
 * format.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace dravik {

// The debugging text of an event: "[ShareEvent type="EMAIL_SHARE" itemID="..."]".
inline QString eventText(const char* className, std::initializer_list<std::pair<const char*, QString>> fields)
{
    // The class name comes first, so an event without fields gives just "[Name]".
    QStringList parts { QString::fromLatin1(className) };
    // Values are inserted as they are; quotes inside them are not escaped.
    for (const auto& [name, value] : fields)
        parts.append(QString::fromLatin1(name) + QStringLiteral("=\"") + value + QLatin1Char('"'));
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

inline QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace dravik
