#pragma once

#include <QString>

namespace platform::util {

// The start of a text at most `maxUnits` 16-bit units long. The cut never falls inside a
// surrogate pair: a character that would be split is left out whole.
inline QString leftWhole(const QString& text, qsizetype maxUnits)
{
    if (maxUnits <= 0)
        return QString();
    if (text.size() <= maxUnits)
        return text;
    qsizetype end = maxUnits;
    if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}

} // namespace platform::util
