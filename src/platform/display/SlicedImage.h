#pragma once

// The base of the sliced images: a textured object whose width and height are its own size
// rather than a scale, so that its slices can keep their proportions.

#include "platform/display/TexturedObject.h"

#include <cmath>

namespace platform::display {

class SlicedImage : public TexturedObject {
public:
    using TexturedObject::TexturedObject;

    double width() const override { return _w * std::abs(scaleX()); }
    double height() const override { return _h * std::abs(scaleY()); }
    void setWidth(double value) override { setSize(value, _h); }
    void setHeight(double value) override { setSize(_w, value); }
    void setSize(double width, double height);

    QRectF localBounds() const override { return { 0, 0, _w, _h }; }

protected:
    // The texture's size as the starting size.
    void takeTextureSize();
    double ownWidth() const { return _w; }
    double ownHeight() const { return _h; }

private:
    double _w = 0;
    double _h = 0;
};

} // namespace platform::display
