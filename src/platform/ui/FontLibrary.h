#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace platform::ui {

// Faces by the names text formats use. A face is a font file registered with Qt plus the weight
// and style that pick it out of its family, because Qt's family names differ from these keys.
// A weight the files lack (bold of a light face) is synthesised by Qt.
class FontLibrary {
public:
    struct Face {
        QString family;
        int weight = QFont::Normal;
        bool italic = false;
    };

    // Registers a font file (a path or a resource) under a face name. False, and logged, when the
    // file is missing or not a font.
    static bool registerFace(const QString& faceName, const QString& fontFile, int weight = QFont::Normal,
                             bool italic = false);
    static bool hasFace(const QString& faceName);
    static Face face(const QString& faceName);

    // A font for the face at a pixel size; a face never registered falls back to Qt's default family.
    static QFont font(const QString& faceName, double pixelSize, bool bold = false, bool italic = false);

private:
    static QHash<QString, Face>& faces();
};

} // namespace platform::ui
