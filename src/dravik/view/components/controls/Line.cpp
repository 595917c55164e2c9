/*
 * Draws the control as a single quad, made once and then resized.
 */
#include "dravik/view/components/controls/Line.h"

#include <algorithm>

namespace dravik {

void Line::draw()
{
    saveMeasurements(1, 1);
    // A width or height set below 1 still gives a visible line.
    const double w = std::max(1.0, width());
    const double h = std::max(1.0, height());
    if (!_rectangle) {
        _rectangle = std::make_shared<platform::display::Quad>(w, h, color);
        addChild(_rectangle);
    } else {
        _rectangle->setWidth(w);
        _rectangle->setHeight(h);
    }
}

} // namespace dravik
