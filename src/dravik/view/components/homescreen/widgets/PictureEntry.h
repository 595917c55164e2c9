#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace dravik {

// One picture of a special offer or a news item, held at several sizes: each key a URL or an
// object with "url", "w" and "h". The stage width picks the smallest size that covers it.
struct PictureEntry {
    struct Choice {
        QString key;
        QString url;
        // The height at which the picture fills the stage width, when the entry gives its size.
        std::optional<double> height;
    };

    // Keys in the order they are tried, with the largest stage width each serves; "original" is
    // the fallback for any width.
    static const QList<QPair<QString, double>>& ladder();

    // The first present key whose limit is at least the width, else "original"; an entry with
    // neither takes the largest key it has. A size of 0 (or none) counts as no size.
    static Choice choose(const QJsonValue& entry, double stageWidth);
};

} // namespace dravik
