#pragma once

// A solid rectangle of one colour: Quad(width, height, 0xRRGGBB). Its alpha is the object's
// alpha; at alpha 0 it is not drawn but still takes touches. width/height (as for every display
// object) scale it; readjustSize(w, h) changes its own size.

#include "platform/display/DisplayObject.h"

#include <QColor>

namespace platform::display {

class Quad : public DisplayObject {
public:
    Quad(double width, double height, quint32 color = 0xFFFFFF);

    quint32 color() const { return _color; }
    void setColor(quint32 rgb);
    void readjustSize(double width, double height);

    QRectF localBounds() const override { return { 0, 0, _w, _h }; }
    void render(Painter& painter) override;

private:
    double _w;
    double _h;
    quint32 _color;
};

using QuadPtr = std::shared_ptr<Quad>;

} // namespace platform::display
