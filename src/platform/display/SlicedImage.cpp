/*
 * Keeps a size never below zero and asks for a redraw only when it changes; without a texture,
 * takeTextureSize leaves it alone.
 */
#include "platform/display/SlicedImage.h"

#include <algorithm>

namespace platform::display {

void SlicedImage::setSize(double width, double height)
{
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    if (width != _w || height != _h) {
        _w = width;
        _h = height;
        setRequiresRedraw();
    }
}

void SlicedImage::takeTextureSize()
{
    if (texture())
        setSize(texture()->width(), texture()->height());
}

} // namespace platform::display
