/*
 * Draws a texture as a grid of nine parts: corners keep their texture size while they fit, edges
 * stretch one way and the centre both ways. Columns and rows are split independently.
 */
#include "platform/display/Scale9Image.h"

#include <array>
#include <cmath>

namespace platform::display {

namespace {

// Splits a length into three: fixed ends (shrunk in proportion when they do not fit) and the rest.
std::array<double, 3> split(double total, double first, double last)
{
    // Ends 10 and 20 in a total of 100 give 10, 70, 20; in a total of 15 they give 5, 0, 10.
    const double ends = first + last;
    if (ends > total && ends > 0) {
        const double k = total / ends;
        return { first * k, 0, last * k };
    }
    return { first, total - ends, last };
}

} // namespace

Scale9Image::Scale9Image(Scale9Textures textures)
    : SlicedImage(textures.texture)
    , _textures(std::move(textures))
{
    takeTextureSize();
}

void Scale9Image::setTextures(const Scale9Textures& textures)
{
    _textures = textures;
    setTexture(textures.texture);
    setRequiresRedraw();
}

void Scale9Image::render(Painter& painter)
{
    const Source s = source();
    if (!s.image || !_textures.texture)
        return;
    const double tw = _textures.texture->width();
    const double th = _textures.texture->height();
    const QRectF& g = _textures.grid;
    // The last column is what the texture has right of the grid, so the grid is in texture units.
    const std::array<double, 3> srcX { g.left(), g.width(), tw - g.right() };
    const std::array<double, 3> srcY { g.top(), g.height(), th - g.bottom() };
    const auto dstX = split(ownWidth(), srcX[0], srcX[2]);
    const auto dstY = split(ownHeight(), srcY[0], srcY[2]);
    double sy = 0, dy = 0;
    for (int row = 0; row < 3; ++row) {
        double sx = 0, dx = 0;
        for (int col = 0; col < 3; ++col) {
            // A part without size in the texture or on the target is skipped, but the offsets
            // still move on.
            if (srcX[col] > 0 && srcY[row] > 0 && dstX[col] > 0 && dstY[row] > 0)
                drawPart(
                    painter, s, QRectF(sx, sy, srcX[col], srcY[row]), QRectF(dx, dy, dstX[col], dstY[row]));
            sx += srcX[col];
            dx += dstX[col];
        }
        sy += srcY[row];
        dy += dstY[row];
    }
}

} // namespace platform::display
