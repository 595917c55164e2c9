/*
 * Draws one texture stretched to the image's own size, which comes from the first texture set and
 * then changes only through readjustSize.
 */
#include "platform/display/Image.h"

namespace platform::display {

Image::Image(TexturePtr texture)
    : TexturedObject(std::move(texture))
{
    readjustSize();
}

void Image::setTexture(const TexturePtr& texture)
{
    // Must be read before the base class replaces the texture. Later textures are stretched into
    // the existing size.
    const bool first = !this->texture();
    TexturedObject::setTexture(texture);
    if (first)
        readjustSize();
}

void Image::readjustSize()
{
    if (texture())
        readjustSize(texture()->width(), texture()->height());
    else
        readjustSize(0, 0);
}

void Image::readjustSize(double width, double height)
{
    if (width != _w || height != _h) {
        _w = width;
        _h = height;
        setRequiresRedraw();
    }
}

void Image::render(Painter& painter)
{
    const Source s = source();
    if (!s.image || !texture())
        return;
    // The box is in texture units: at width 200 for a 100 wide texture, x 10 becomes 20.
    const double sx = _w / texture()->width();
    const double sy = _h / texture()->height();
    const QRectF target(s.box.x() * sx, s.box.y() * sy, s.box.width() * sx, s.box.height() * sy);
    painter.drawImage(target, *s.image, s.rect, smoothing());
}

} // namespace platform::display
