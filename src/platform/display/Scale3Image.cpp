/*
 * Draws a texture as two end caps and a stretched middle. The caps are scaled by the size across
 * the stretching direction, and the middle takes the length left over.
 */
#include "platform/display/Scale3Image.h"

#include <cmath>

namespace platform::display {

Scale3Image::Scale3Image(Scale3Textures textures)
    : SlicedImage(textures.texture)
    , _textures(std::move(textures))
{
    takeTextureSize();
}

void Scale3Image::setTextures(const Scale3Textures& textures)
{
    _textures = textures;
    setTexture(textures.texture);
    // Region sizes or direction can change while the texture stays the same.
    setRequiresRedraw();
}

void Scale3Image::render(Painter& painter)
{
    const Source s = source();
    const auto& t = _textures.texture;
    if (!s.image || !t || t->width() <= 0 || t->height() <= 0)
        return;
    const bool horizontal = _textures.direction == Scale3Textures::Direction::Horizontal;
    // Along: the stretching direction; across: the other one, which scales the caps.
    const double texAlong = horizontal ? t->width() : t->height();
    const double texAcross = horizontal ? t->height() : t->width();
    const double along = horizontal ? ownWidth() : ownHeight();
    const double across = horizontal ? ownHeight() : ownWidth();
    // With a 40 x 15 texture, regions 10 and 10, drawn horizontally at 600 x 30, k is 2: the caps
    // become 20 and 40 long and the middle 540.
    const double k = across / texAcross;
    const double first = _textures.firstRegionSize;
    const double second = _textures.secondRegionSize;
    const double third = texAlong - first - second;
    double firstDst = first * k;
    double thirdDst = third * k;
    // Caps longer than the image shrink together along its length only: at length 30 those 20 and
    // 40 become 10 and 20, and the middle is left out.
    if (firstDst + thirdDst > along && firstDst + thirdDst > 0) {
        const double shrink = along / (firstDst + thirdDst);
        firstDst *= shrink;
        thirdDst *= shrink;
    }
    const double middleDst = std::max(0.0, along - firstDst - thirdDst);
    const double src[3] = { first, second, third };
    const double dst[3] = { firstDst, middleDst, thirdDst };
    double sp = 0, dp = 0;
    for (int i = 0; i < 3; ++i) {
        if (src[i] > 0 && dst[i] > 0) {
            const QRectF part
                = horizontal ? QRectF(sp, 0, src[i], texAcross) : QRectF(0, sp, texAcross, src[i]);
            const QRectF target = horizontal ? QRectF(dp, 0, dst[i], across) : QRectF(0, dp, across, dst[i]);
            drawPart(painter, s, part, target);
        }
        // Advanced for skipped parts too, so the next one keeps its place.
        sp += src[i];
        dp += dst[i];
    }
}

} // namespace platform::display
