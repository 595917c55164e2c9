/*
 * Maps face names to a Qt family, weight and style, and builds fonts from that table. Registering
 * loads the font file into Qt and records the family Qt reports for it; asking for a font then
 * looks the name up, so faces must be registered before the text that uses them is built.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/logging/Log.h"
#include "platform/ui/TextFormat.h"

#include <QFontDatabase>

#include <cmath>

namespace platform::ui {

QHash<QString, FontLibrary::Face>& FontLibrary::faces()
{
    static QHash<QString, Face> table;
    return table;
}

bool FontLibrary::registerFace(const QString& faceName, const QString& fontFile, int weight, bool italic)
{
    static QHash<QString, QString> familiesByFile;
    // Several faces may share one file, which is loaded into Qt once. A failure is not remembered,
    // so a later call tries the file again.
    QString family = familiesByFile.value(fontFile);
    if (family.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(fontFile);
        const QStringList families = id < 0 ? QStringList {} : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            logging::Log::getLogger().error(QStringLiteral("Font could not be registered"), { faceName, fontFile });
            return false;
        }
        family = families.first();
        familiesByFile.insert(fontFile, family);
    }
    // Registering a name again replaces its face.
    faces().insert(faceName, Face { family, weight, italic });
    return true;
}

bool FontLibrary::hasFace(const QString& faceName)
{
    return faces().contains(faceName);
}

FontLibrary::Face FontLibrary::face(const QString& faceName)
{
    return faces().value(faceName);
}

QFont FontLibrary::font(const QString& faceName, double pixelSize, bool bold, bool italic)
{
    QFont f;
    auto it = faces().constFind(faceName);
    if (it != faces().constEnd()) {
        f.setFamily(it->family);
        // Bold only ever raises the weight: a face of weight 300 becomes 700, one of 900 stays
        // 900.
        f.setWeight(static_cast<QFont::Weight>(bold ? std::max<int>(it->weight, QFont::Bold) : it->weight));
        f.setItalic(italic || it->italic);
    } else {
        f.setBold(bold);
        f.setItalic(italic);
    }
    // Qt rejects pixel sizes of zero or less, so 0.3, which rounds to 0, becomes 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont ElementFormat::font() const
{
    return FontLibrary::font(fontName, fontSize, bold, italic);
}

} // namespace platform::ui
