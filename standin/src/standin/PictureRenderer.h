#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace standin {

// Draws the stand-in's pictures itself: simple jewellery-like drawings (rings, earrings, nose
// pins, bangles, necklaces, pendants), banners and brand marks. `seed` varies metal, stone and
// detail, so every item looks different, and the same seed draws the same picture in every run.
// They carry no writing: the owner and the size are in the address (and so in the request log).
class PictureRenderer {
public:
    static QImage draw(const QString& motif, const QString& seed, QSize size);
};

} // namespace standin
