#pragma once

#include <QString>

#include <memory>

namespace dravik {

// An in-app link: "@url:<address>", "@popup:<id>", "@screen:<id>[|<names>][&Brand|<brand>]" or
// "[@collection:]<id>|<title>". Parts that the text does not carry are null.
class LinkNavigationVO {
public:
    static inline const QString NAVIGATION_URL = QStringLiteral("@url");
    static inline const QString NAVIGATION_POPUP = QStringLiteral("@popup");
    static inline const QString NAVIGATION_SCREEN = QStringLiteral("@screen");
    static inline const QString NAVIGATION_COLLECTION = QStringLiteral("@collection");

    // Fills the record from a link text and gives the record itself.
    LinkNavigationVO& parseString(const QString& link);

    QString navigationType;
    QString navigationTarget;
    QString additionalData;
    QString brand;
};

using LinkNavigationVOPtr = std::shared_ptr<LinkNavigationVO>;

} // namespace dravik
