#pragma once

#include <QString>

#include <memory>

namespace platform::display {
class Texture;
}

namespace dravik {

using TexturePtr = std::shared_ptr<platform::display::Texture>;

// Finds a texture of the main atlas by its full file name ("all_items.jpg"). The theme implements
// it; records reach it through MainAtlasTextures, so they need not wait for the theme.
class ITextureLookup {
public:
    virtual ~ITextureLookup() = default;
    virtual TexturePtr getTexture(const QString& fullFileName) const = 0;
};

// Where records find the main atlas. Held weakly: before the theme installs its lookup, and after
// it is gone, every lookup gives no texture and does not fail.
class MainAtlasTextures {
public:
    static void install(const std::shared_ptr<ITextureLookup>& lookup);
    static void uninstall();
    static TexturePtr getTexture(const QString& fullFileName);
};

} // namespace dravik
