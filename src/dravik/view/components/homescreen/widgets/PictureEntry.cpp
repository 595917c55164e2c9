/*
 * Picks which stored size of a picture to load for a stage width and works out the height it will
 * have there. One pass over the ladder finds both the first size wide enough and the largest one
 * present; the fallbacks apply only when none was wide enough.
 */
#include "dravik/view/components/homescreen/widgets/PictureEntry.h"

#include "dravik/util/JsonConvert.h"

#include <QJsonObject>

#include <cmath>

namespace dravik {

// choose() relies on the rising order of the limits: the first match is then the smallest, and the
// last key present the largest.
const QList<QPair<QString, double>>& PictureEntry::ladder()
{
    static const QList<QPair<QString, double>> keys {
        { QStringLiteral("480"), 480 }, { QStringLiteral("500"), 500 }, { QStringLiteral("600"), 600 },
        { QStringLiteral("800"), 800 }, { QStringLiteral("1080"), 1080 }, { QStringLiteral("2000x980"), 2000 },
        { QStringLiteral("2048"), 2048 },
    };
    return keys;
}

namespace {

const QString ORIGINAL = QStringLiteral("original");

bool present(const QJsonValue& value)
{
    // An object counts as present whatever it holds; its url is not looked at here.
    return (value.isString() && !value.toString().isEmpty()) || value.isObject();
}

} // namespace

PictureEntry::Choice PictureEntry::choose(const QJsonValue& entry, double stageWidth)
{
    const QJsonObject keys = entry.toObject();
    QString chosen;
    QString largest;
    for (const auto& [key, limit] : ladder()) {
        if (!present(keys.value(key)))
            continue;
        largest = key;
        // At a width of 750 with 600, 800 and 1080 present, 600 is too small and 800 is taken.
        if (chosen.isEmpty() && limit >= stageWidth)
            chosen = key;
    }
    if (chosen.isEmpty())
        chosen = present(keys.value(ORIGINAL)) ? ORIGINAL : largest;
    Choice choice;
    choice.key = chosen;
    if (chosen.isEmpty())
        return choice;
    const QJsonValue value = keys.value(chosen);
    if (value.isString()) {
        choice.url = value.toString();
        return choice;
    }
    const QJsonObject sized = value.toObject();
    choice.url = JsonConvert::toText(sized.value(QLatin1String("url")));
    const double w = JsonConvert::toDouble(sized.value(QLatin1String("w")));
    const double h = JsonConvert::toDouble(sized.value(QLatin1String("h")));
    // A picture of 800 by 400 on a stage of 750 gets 750 / 800 * 400 = 375. The check also keeps
    // out a division by zero.
    if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)
        choice.height = stageWidth / w * h;
    return choice;
}

} // namespace dravik
