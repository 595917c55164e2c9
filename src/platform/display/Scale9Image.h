#pragma once

// A texture cut in nine by a grid (the stretchable centre rectangle, in texture pixels): the
// corners keep their size, the edges stretch along their length, the centre both ways. Its
// width and height are its own size (they do not scale it); edges shrink in proportion when the
// size is smaller than the corners.
//
//   Scale9Textures skin { atlas.getTexture("text_input_skin.png"), QRectF(2, 2, 46, 21) };
//   auto bg = std::make_shared<Scale9Image>(skin);  bg->setWidth(400);  bg->setHeight(90);

#include "platform/display/SlicedImage.h"

namespace platform::display {

struct Scale9Textures {
    TexturePtr texture;
    QRectF grid;
};

class Scale9Image : public SlicedImage {
public:
    explicit Scale9Image(Scale9Textures textures);

    const Scale9Textures& textures() const { return _textures; }
    void setTextures(const Scale9Textures& textures);

    void render(Painter& painter) override;

private:
    Scale9Textures _textures;
};

using Scale9ImagePtr = std::shared_ptr<Scale9Image>;

} // namespace platform::display
