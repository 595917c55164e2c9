/*
 * Loads the embedded font files from the Qt resources under the face names in ThemeFonts, skipping
 * names the font library already has.
 */
#include "dravik/theme/ThemeFonts.h"

#include "platform/ui/FontLibrary.h"

#include <QFont>

namespace dravik {

namespace {
struct FaceFile {
    // A reference, not a copy: it must refer to a string that outlives the table, as the static
    // ThemeFonts names do.
    const QString& face;
    const char* file;
    int weight;
};
}

bool ThemeFonts::registerAll()
{
    // The four ProximaNova faces are set in Montserrat, a free face of the same build.
    const FaceFile files[] = {
        { RALEWAY_LIGHT, "Raleway_300Light.ttf", QFont::Light },
        { RALEWAY_MEDIUM, "Raleway_500Medium.ttf", QFont::Medium },
        { RALEWAY_REGULAR_FONT_NAME, "Raleway_400Regular.ttf", QFont::Normal },
        { PROXIMA_LIGHT_FONT_NAME, "Montserrat_300Light.ttf", QFont::Light },
        { PROXIMA_REGULAR_FONT_NAME, "Montserrat_400Regular.ttf", QFont::Normal },
        { PROXIMA_BOLD_FONT_NAME, "Montserrat_700Bold.ttf", QFont::Bold },
        { PROXIMA_THIN_FONT_NAME, "Montserrat_100Thin.ttf", QFont::Thin },
    };
    bool all = true;
    for (const FaceFile& f : files) {
        if (platform::ui::FontLibrary::hasFace(f.face))
            continue;
        // The call stands left of && so that a face is still tried after an earlier one failed.
        all = platform::ui::FontLibrary::registerFace(f.face, QStringLiteral(":/assets/fonts/") + QLatin1String(f.file), f.weight)
            && all;
    }
    return all;
}

} // namespace dravik
