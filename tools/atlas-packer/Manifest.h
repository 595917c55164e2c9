#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace packer {

// One picture of an atlas: the name the app looks it up by, the vector source drawn for it and
// the stretch grid the theme slices it with.
struct TextureEntry {
    QString name;
    QString source; // absolute path of the SVG
    QString atlas;  // id of the atlas that holds it
    QSize size;
    std::optional<QRect> scale9;             // stretchable centre, in texture pixels
    std::optional<std::pair<int, int>> scale3; // fixed left width, stretchable middle width
};

struct AtlasSpec {
    QString id;
    QString image;       // file name of the picture, also written into the description
    QString description; // file name of the XML description
    int width = 1024;    // fixed width of the picture; the height follows from the content
};

struct Manifest {
    int padding = 2;
    QList<AtlasSpec> atlases;
    QList<TextureEntry> textures;

    // Reads and checks the manifest; throws std::runtime_error naming the first problem.
    static Manifest load(const QString& path);
};

} // namespace packer
