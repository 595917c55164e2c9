#pragma once

#include "Manifest.h"

#include <QDir>

namespace packer {

// Renders the textures of one atlas, packs them and writes the picture and its description
// (<TextureAtlas imagePath><SubTexture name x y width height/></TextureAtlas>).
class AtlasBuilder {
public:
    // Throws std::runtime_error naming the texture or file at fault.
    static void build(const Manifest& manifest, const AtlasSpec& atlas, const QDir& outDir);

    // Copies each picture's edge pixels one pixel outwards into its padding, so filtering at a
    // scaled or sliced edge samples the picture itself and not its neighbour or transparency.
    static void extrudeEdges(QImage& atlas, const QRect& placed);
};

} // namespace packer
