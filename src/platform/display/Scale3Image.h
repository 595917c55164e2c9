#pragma once

// A texture cut in three along one direction: the first region (firstRegionSize) and the last
// keep their proportions, the middle one (secondRegionSize) stretches. Horizontal images scale
// the caps with their height; width and height are the image's own size.
//
//   Scale3Textures track { atlas.getTexture("filter_track.png"), 10, 10 };
//   auto t = std::make_shared<Scale3Image>(track);  t->setSize(600, 15);

#include "platform/display/SlicedImage.h"

namespace platform::display {

struct Scale3Textures {
    enum class Direction { Horizontal, Vertical };
    TexturePtr texture;
    double firstRegionSize = 0;
    double secondRegionSize = 0;
    Direction direction = Direction::Horizontal;
};

class Scale3Image : public SlicedImage {
public:
    explicit Scale3Image(Scale3Textures textures);

    const Scale3Textures& textures() const { return _textures; }
    void setTextures(const Scale3Textures& textures);

    void render(Painter& painter) override;

private:
    Scale3Textures _textures;
};

using Scale3ImagePtr = std::shared_ptr<Scale3Image>;

} // namespace platform::display
