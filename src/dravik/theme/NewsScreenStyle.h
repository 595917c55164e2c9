#pragma once

#include <QString>

namespace dravik {

// The style names of the news screen's title and text; the theme registers both for labels.
struct NewsScreenStyle {
    static inline const QString NEWS_TITLE = QStringLiteral("NEWS_TITLE");
    static inline const QString NEWS_TEXT = QStringLiteral("NEWS_TEXT");
};

} // namespace dravik
