#include "dravik/model/vo/LinkNavigationVO.h"

#include <QStringList>

namespace dravik {

namespace {

QString withoutFirst(const QString& text, const QString& word)
{
    QString out = text;
    const qsizetype at = out.indexOf(word);
    if (at >= 0)
        out.remove(at, word.size());
    return out;
}

// The piece of text at index when cut at separator, or null when there are fewer pieces.
QString pieceAt(const QString& text, QChar separator, int index)
{
    const QStringList pieces = text.split(separator);
    return index < pieces.size() ? pieces.at(index) : QString();
}

} // namespace

LinkNavigationVO& LinkNavigationVO::parseString(const QString& link)
{
    // Only the kind word is tested at the start; the word with its colon is what is removed.
    const QString text = link.isNull() ? QStringLiteral("") : link;
    navigationType = NAVIGATION_COLLECTION;
    for (const QString* kind : { &NAVIGATION_URL, &NAVIGATION_POPUP, &NAVIGATION_SCREEN }) {
        if (text.startsWith(*kind)) {
            navigationType = *kind;
            break;
        }
    }
    navigationTarget = withoutFirst(text, navigationType + QLatin1Char(':'));
    additionalData = QString();
    brand = QString();

    if (navigationTarget.contains(QLatin1StringView("Brand"))) {
        // The brand stands after "&Brand|" in the whole text; without "&" there is none.
        const QString brandPart = pieceAt(text, QLatin1Char('&'), 1);
        if (!brandPart.isNull())
            brand = pieceAt(brandPart, QLatin1Char('|'), 1);
        const qsizetype amp = navigationTarget.indexOf(QLatin1Char('&'));
        if (amp >= 0)
            navigationTarget.truncate(amp);
    }

    const qsizetype bar = navigationTarget.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        additionalData = pieceAt(navigationTarget, QLatin1Char('|'), 1);
        navigationTarget.truncate(bar);
    }
    return *this;
}

} // namespace dravik
