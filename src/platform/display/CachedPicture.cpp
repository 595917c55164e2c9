/*
 * Paints content into an image on demand and draws that image until a change of draw function,
 * size or resolution, or a call to invalidate(), marks it stale. Repainting waits for the next
 * picture() call, which render() makes, so several changes in a row cost one paint.
 */
#include "platform/display/CachedPicture.h"

#include "platform/display/Painter.h"
#include "platform/logging/Log.h"

#include <cmath>

namespace platform::display {

CachedPicture::CachedPicture(DrawFunction draw, QSizeF size)
    : _draw(std::move(draw))
    , _size(size)
{
}

void CachedPicture::setDrawFunction(DrawFunction draw)
{
    _draw = std::move(draw);
    invalidate();
}

void CachedPicture::setSize(double width, double height)
{
    const QSizeF s(std::max(0.0, width), std::max(0.0, height));
    if (s != _size) {
        _size = s;
        invalidate();
    }
}

void CachedPicture::setResolution(double pixelsPerUnit)
{
    if (pixelsPerUnit > 0 && pixelsPerUnit != _resolution) {
        _resolution = pixelsPerUnit;
        invalidate();
    }
}

void CachedPicture::invalidate()
{
    _valid = false;
    setRequiresRedraw();
}

void CachedPicture::paint(QPainter& painter, const QSizeF& size)
{
    if (_draw)
        _draw(painter, size);
}

const QImage& CachedPicture::picture()
{
    if (_valid)
        return _picture;
    // Set before painting, so an invalidate() made from within paint() stays in force and causes
    // another repaint.
    _valid = true;
    // Rounded up so part pixels are kept: 10.2 units at resolution 2 give 21 pixels.
    const int w = static_cast<int>(std::ceil(_size.width() * _resolution));
    const int h = static_cast<int>(std::ceil(_size.height() * _resolution));
    if (w <= 0 || h <= 0) {
        _picture = QImage();
        return _picture;
    }
    if (_picture.width() != w || _picture.height() != h)
        _picture = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    // The image may be reused, so the old content must be cleared.
    _picture.fill(Qt::transparent);
    QPainter p(&_picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(_resolution, _resolution);
    ++_paints;
    logging::guard("cached picture", [&] { paint(p, _size); });
    return _picture;
}

void CachedPicture::render(Painter& painter)
{
    const QImage& pic = picture();
    if (pic.isNull())
        return;
    painter.drawImage(
        localBounds(), pic, QRectF(0, 0, pic.width(), pic.height()), TextureSmoothing::Bilinear);
}

} // namespace platform::display
