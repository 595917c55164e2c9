/*
 * Keeps one process-wide weak reference to the texture lookup and forwards requests to it.
 */
#include "dravik/model/api/ITextureLookup.h"

namespace dravik {

namespace {
std::weak_ptr<ITextureLookup>& installed()
{
    static std::weak_ptr<ITextureLookup> lookup;
    return lookup;
}
} // namespace

void MainAtlasTextures::install(const std::shared_ptr<ITextureLookup>& lookup)
{
    installed() = lookup;
}

void MainAtlasTextures::uninstall()
{
    installed().reset();
}

TexturePtr MainAtlasTextures::getTexture(const QString& fullFileName)
{
    // Locking keeps the lookup alive until its call returns, even if its owner lets go meanwhile.
    if (auto lookup = installed().lock())
        return lookup->getTexture(fullFileName);
    return {};
}

} // namespace dravik
