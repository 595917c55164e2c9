#pragma once

// A texture drawn at its own size (scale it with width/height or scaleX/scaleY).
//
//   auto image = std::make_shared<Image>(atlas.getTexture("logo.png"));
//   image->setColor(0x773BAA);          // colour multiplier
//   image->setTintColor(0xF2F2F2); image->setTintAmount(1);   // a full tint
//   image->setSmoothing(TextureSmoothing::Trilinear);
//   image->setTexture(other); image->readjustSize();          // take the new texture's size

#include "platform/display/TexturedObject.h"

namespace platform::display {

class Image : public TexturedObject {
public:
    explicit Image(TexturePtr texture = nullptr);

    void setTexture(const TexturePtr& texture) override;
    // Takes the texture's size again (or the size given) as the image's own size.
    void readjustSize();
    void readjustSize(double width, double height);

    QRectF localBounds() const override { return { 0, 0, _w, _h }; }
    void render(Painter& painter) override;

private:
    double _w = 0;
    double _h = 0;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace platform::display
