/*
 * Fills the object's own rectangle with one opaque colour, asking for a redraw only when the
 * colour or size really changes.
 */
#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace platform::display {

Quad::Quad(double width, double height, quint32 color)
    : _w(width)
    , _h(height)
    , _color(color & 0xFFFFFF)
{
}

void Quad::setColor(quint32 rgb)
{
    // Masked before comparing, so 0xFF112233 and 0x112233 count as the same colour.
    rgb &= 0xFFFFFF;
    if (rgb != _color) {
        _color = rgb;
        setRequiresRedraw();
    }
}

void Quad::readjustSize(double width, double height)
{
    if (width != _w || height != _h) {
        _w = width;
        _h = height;
        setRequiresRedraw();
    }
}

void Quad::render(Painter& painter)
{
    painter.fillRect(localBounds(), QColor::fromRgb(_color));
}

} // namespace platform::display
