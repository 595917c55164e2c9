#pragma once

// Named sub-textures of one picture, from the common XML description:
//
//   <TextureAtlas imagePath="atlas.png">
//     <SubTexture name="button_skin.png" x="0" y="0" width="50" height="25"
//                 frameX="-2" frameY="0" frameWidth="54" frameHeight="25"/>   <!-- frame optional -->
//   </TextureAtlas>
//
//   TextureAtlas atlas(texture, xmlBytes);
//   atlas.getTexture("button_skin.png")     // nullptr when unknown
//   atlas.getTextures("frame_")             // every name with that prefix, in name order
//
// Entries with a bad rectangle (or rotated ones, which this list does not draw) are logged and skipped.

#include "platform/display/Texture.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <vector>

namespace platform::display {

class TextureAtlas {
public:
    TextureAtlas(TexturePtr texture, const QByteArray& xml = {});

    const TexturePtr& texture() const { return _texture; }
    TexturePtr getTexture(const QString& name) const;
    std::vector<TexturePtr> getTextures(const QString& prefix = {}) const;
    QStringList getNames(const QString& prefix = {}) const;
    void addRegion(
        const QString& name, const QRectF& region, const std::optional<QRectF>& frame = std::nullopt);
    void removeRegion(const QString& name);
    int count() const { return static_cast<int>(_textures.size()); }
    void dispose();

private:
    void parse(const QByteArray& xml);

    TexturePtr _texture;
    QMap<QString, TexturePtr> _textures; // sorted by name
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

} // namespace platform::display
