#pragma once

#include "platform/util/TextCut.h"

#include <QString>

namespace dravik {

// Shortens server texts for rows. Lengths count 16-bit text units, but a cut never falls inside
// a surrogate pair: a character that would be split is left out whole.
inline QString cutText(const QString& text, qsizetype maxUnits, const QString& suffix)
{
    if (text.size() <= maxUnits)
        return text;
    return platform::util::leftWhole(text, maxUnits) + suffix;
}

} // namespace dravik
