/*
 * Decides which picture a texture-drawing object paints from and maps parts of it onto target
 * rectangles. source() hands out either the texture's own image or a cached recoloured copy, and
 * drawPart() turns box coordinates into picture coordinates and paints. The setters only mark the
 * cache stale and request a redraw; the recolouring waits for the next source() call. A Source
 * points at an image it does not own, so use it before changing the texture or colours.
 */
#include "platform/display/TexturedObject.h"

#include <algorithm>

namespace platform::display {

TexturedObject::TexturedObject(TexturePtr texture)
    : _texture(std::move(texture))
{
}

void TexturedObject::setTexture(const TexturePtr& texture)
{
    if (texture == _texture)
        return;
    _texture = texture;
    _effectValid = false;
    setRequiresRedraw();
}

void TexturedObject::setColor(quint32 rgb)
{
    // The top byte is dropped before comparing, so 0xFF00FF00 and 0x00FF00 count as the same
    // colour and cause no rebuild.
    rgb &= 0xFFFFFF;
    if (rgb != _color) {
        _color = rgb;
        _effectValid = false;
        setRequiresRedraw();
    }
}

void TexturedObject::setTintColor(quint32 rgb)
{
    rgb &= 0xFFFFFF;
    if (rgb != _tintColor) {
        _tintColor = rgb;
        _effectValid = false;
        setRequiresRedraw();
    }
}

void TexturedObject::setTintAmount(double amount)
{
    amount = std::clamp(amount, 0.0, 1.0);
    if (amount != _tintAmount) {
        _tintAmount = amount;
        _effectValid = false;
        setRequiresRedraw();
    }
}

void TexturedObject::setSmoothing(TextureSmoothing smoothing)
{
    if (smoothing != _smoothing) {
        // The cached picture stays valid, because smoothing is applied when drawing and not when
        // recolouring.
        _smoothing = smoothing;
        setRequiresRedraw();
    }
}

TexturedObject::Source TexturedObject::source()
{
    Source s;
    if (!_texture || _texture->image().isNull())
        return s;
    const QRectF box(0, 0, _texture->width(), _texture->height());
    if (!hasEffects()) {
        s.image = &_texture->image();
        s.rect = _texture->region();
        const auto& frame = _texture->frame();
        // The box covers just the pixels that exist, without the frame's empty border: a 50 by 25
        // region with a frame at x=-2 gets a box starting at x=2.
        s.box = frame ? QRectF(-frame->topLeft(), _texture->region().size()) : box;
        return s;
    }
    // The flag covers colour and texture changes made through the setters; the generation catches
    // a root picture that changed while the texture object stayed the same.
    if (!_effectValid || _effectFor != _texture.get()
        || _effectGeneration != _texture->root()->generation()) {
        QImage img = _texture->toImage();
        const int mr = (_color >> 16) & 0xFF, mg = (_color >> 8) & 0xFF, mb = _color & 0xFF;
        const int tr = (_tintColor >> 16) & 0xFF, tg = (_tintColor >> 8) & 0xFF, tb = _tintColor & 0xFF;
        // A scale of 256 lets the shift by 8 below do the division, and a full amount lands
        // exactly on the tint.
        const int amount = qRound(_tintAmount * 256);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = line[x];
                const int a = qAlpha(p);
                if (a == 0)
                    continue;
                // Premultiplied channels: multiply, then move towards the tint at the pixel's alpha.
                int r = qRed(p) * mr / 255, g = qGreen(p) * mg / 255, b = qBlue(p) * mb / 255;
                // With r=100, tint 255, alpha 128 and amount 128, the goal is 128 and the result
                // is 100 + (28 * 128 >> 8) = 114. Scaling the tint by alpha keeps the channel from
                // exceeding alpha, as premultiplied pixels require.
                r += ((tr * a / 255 - r) * amount) >> 8;
                g += ((tg * a / 255 - g) * amount) >> 8;
                b += ((tb * a / 255 - b) * amount) >> 8;
                line[x] = qRgba(r, g, b, a);
            }
        }
        _effectImage = std::move(img);
        _effectFor = _texture.get();
        _effectGeneration = _texture->root()->generation();
        _effectValid = true;
    }
    s.image = &_effectImage;
    s.rect = QRectF(0, 0, _effectImage.width(), _effectImage.height());
    s.box = box;
    return s;
}

void TexturedObject::drawPart(Painter& painter, const Source& s, const QRectF& boxPart, const QRectF& target)
{
    // An empty box must stop here, since its width and height are divisors below.
    if (!s.image || s.box.isEmpty() || target.isEmpty())
        return;
    // Box coordinates -> picture coordinates.
    const double kx = s.rect.width() / s.box.width();
    const double ky = s.rect.height() / s.box.height();
    const QRectF part = boxPart.intersected(s.box);
    if (part.isEmpty())
        return;
    const QRectF src(s.rect.x() + (part.x() - s.box.x()) * kx, s.rect.y() + (part.y() - s.box.y()) * ky,
        part.width() * kx, part.height() * ky);
    // Keep the target in step when the part was cut by the box.
    const double tx = target.width() / boxPart.width();
    // The scale comes from the requested part, not the cut one. Asking for 0 to 54 on a target 108
    // wide, with a box from 2 to 52, draws 100 wide starting 4 in, so the border stays blank.
    const double ty = target.height() / boxPart.height();
    const QRectF dst(target.x() + (part.x() - boxPart.x()) * tx, target.y() + (part.y() - boxPart.y()) * ty,
        part.width() * tx, part.height() * ty);
    painter.drawImage(dst, *s.image, src, _smoothing);
}

} // namespace platform::display
