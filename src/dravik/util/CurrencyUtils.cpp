#include "dravik/util/CurrencyUtils.h"

namespace dravik {

QString CurrencyUtils::rupeeFormat(const QString& text)
{
    QString source = text;
    const qsizetype comma = source.indexOf(QLatin1Char(','));
    if (comma >= 0)
        source.remove(comma, 1);
    if (source.isEmpty())
        return source;

    // The last digit stands alone; walking right to left, a comma goes in front of every second
    // digit placed, except in front of the very first one: the last three digits form one group.
    const qsizetype restLength = source.size() - 1;
    QString result;
    result.reserve(source.size() + source.size() / 2);
    int placed = 0;
    for (qsizetype i = restLength - 1; i >= 0; --i) {
        result.prepend(source.at(i));
        if (++placed % 2 == 0 && i != 0)
            result.prepend(QLatin1Char(','));
    }
    result.append(source.at(restLength));
    return result;
}

} // namespace dravik
