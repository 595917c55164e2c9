#pragma once

#include <QString>

namespace dravik {

// The actions a shop link can carry, and the form of their data.
class DeepLinkActions {
public:
    // The item id.
    static inline const QString OPEN_SPECIFIC_ITEM = QStringLiteral("open_item");
    // Category names, optionally "|" and brand names; names comma-separated.
    static inline const QString OPEN_CATEGORY_OR_BRAND = QStringLiteral("open_category_brand");
    // A collection id, optionally "|" and a title.
    static inline const QString OPEN_COLLECTION = QStringLiteral("open_collection");
};

} // namespace dravik
