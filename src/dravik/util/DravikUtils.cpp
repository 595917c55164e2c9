#include "dravik/util/DravikUtils.h"

#include <QStringList>

namespace dravik {

namespace {

// Major, minor and patch; a fourth part and any later one carry no weight.
constexpr qsizetype significantParts = 3;

// A part's whole number; a part that is not one (empty, "x", "-1") counts as 0.
qulonglong partValue(const QStringList& parts, qsizetype index)
{
    if (index >= parts.size())
        return 0;
    const QString part = parts[index].trimmed();
    for (QChar c : part)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return 0;
    bool ok = false;
    const qulonglong value = part.toULongLong(&ok);
    return ok ? value : 0;
}

} // namespace

int DravikUtils::compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < significantParts; ++i) {
        const qulonglong l = partValue(left, i);
        const qulonglong r = partValue(right, i);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace dravik
