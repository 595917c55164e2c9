#pragma once

#include <QString>

namespace dravik {

// The seven embedded faces under the names every text format uses.
struct ThemeFonts {
    static inline const QString RALEWAY_LIGHT = QStringLiteral("RalewayLight");
    static inline const QString RALEWAY_MEDIUM = QStringLiteral("RalewayMedium");
    static inline const QString RALEWAY_REGULAR_FONT_NAME = QStringLiteral("RalewayRegular");
    static inline const QString PROXIMA_LIGHT_FONT_NAME = QStringLiteral("ProximaNovaLight");
    static inline const QString PROXIMA_REGULAR_FONT_NAME = QStringLiteral("ProximaNovaRegular");
    static inline const QString PROXIMA_BOLD_FONT_NAME = QStringLiteral("ProximaNovaBold");
    static inline const QString PROXIMA_THIN_FONT_NAME = QStringLiteral("ProximaNovaThin");

    // Registers every face with the toolkit's font library; true when all seven were found.
    // Safe to call more than once.
    static bool registerAll();
};

} // namespace dravik
