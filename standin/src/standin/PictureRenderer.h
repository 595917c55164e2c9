#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace standin {

// Draws the stand-in's pictures itself: simple jewellery-like drawings (rings, earrings, nose
// pins, bangles, necklaces, pendants), banners and brand marks. `seed` varies metal, stone and
// detail, so every item looks different; `label` is written small in a corner.
class PictureRenderer {
public:
    static QImage draw(const QString& motif, const QString& seed, QSize size, const QString& label);
};

} // namespace standin
