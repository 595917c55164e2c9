#include "platform/display/Painter.h"

#include <QCache>
#include <QPainter>

#include <cmath>

namespace platform::display {

namespace {

// Pictures drawn smaller than they are, scaled once: a smooth downscale of a large picture costs
// far more than a frame can give, and the same picture is drawn at the same size frame after frame.
class ScaledPictures {
public:
    static ScaledPictures& shared()
    {
        static ScaledPictures cache;
        return cache;
    }
    const QImage* scaled(const QImage& image, const QRect& source, const QSize& size)
    {
        const QString key = QStringLiteral("%1/%2,%3,%4,%5/%6x%7")
                                .arg(image.cacheKey())
                                .arg(source.x())
                                .arg(source.y())
                                .arg(source.width())
                                .arg(source.height())
                                .arg(size.width())
                                .arg(size.height());
        if (const QImage* hit = _images.object(key))
            return hit;
        auto* made = new QImage(image.copy(source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        const qsizetype bytes = made->sizeInBytes();
        _images.insert(key, made, bytes);
        return _images.object(key);
    }

private:
    ScaledPictures()
        : _images(64 * 1024 * 1024)
    {
    }
    QCache<QString, QImage> _images;
};

// Below this the halving stops: a picture that small is at most a blur in motion.
constexpr int MotionSmallestHalf = 64;

} // namespace

Painter::Painter(const QTransform& base)
{
    _states.push_back(State { base });
}

void Painter::pushState()
{
    State s = _states.back();
    s.clips = 0;
    _states.push_back(s);
}

void Painter::popState()
{
    if (_states.size() <= 1)
        return;
    if (_states.back().clips > 0)
        releaseClips(_states.back().clips);
    _states.pop_back();
}

void Painter::concat(const QTransform& transform)
{
    State& s = _states.back();
    s.transform = transform * s.transform;
}

void Painter::multiplyOpacity(double alpha)
{
    _states.back().opacity *= alpha;
}

void Painter::clipTo(const QRectF& rect)
{
    ++_states.back().clips;
    applyClip(rect, _states.back().transform);
}

void Painter::clipTo(const QRegion& area)
{
    ++_states.back().clips;
    applyClip(area, _states.back().transform);
}

QPainterBackend::QPainterBackend(QPainter& painter)
    : Painter(painter.transform())
    , _painter(painter)
{
}

void QPainterBackend::sync()
{
    if (_painter.transform() != transform())
        _painter.setTransform(transform());
    if (_painter.opacity() != opacity())
        _painter.setOpacity(opacity());
}

void QPainterBackend::clear(const QColor& color)
{
    _painter.save();
    _painter.resetTransform();
    _painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect all
        = _painter.device() ? QRect(0, 0, _painter.device()->width(), _painter.device()->height()) : QRect();
    _painter.fillRect(all, color);
    _painter.restore();
}

void QPainterBackend::fillRect(const QRectF& rect, const QColor& color)
{
    if (!onScreen(transform().mapRect(rect)))
        return;
    sync();
    _painter.fillRect(rect, color);
}

void QPainterBackend::fillEllipse(const QRectF& rect, const QColor& color)
{
    if (!onScreen(transform().mapRect(rect)))
        return;
    sync();
    const bool aa = _painter.testRenderHint(QPainter::Antialiasing);
    _painter.setRenderHint(QPainter::Antialiasing, true);
    _painter.setPen(Qt::NoPen);
    _painter.setBrush(color);
    _painter.drawEllipse(rect);
    _painter.setRenderHint(QPainter::Antialiasing, aa);
}

void QPainterBackend::drawImage(
    const QRectF& target, const QImage& image, const QRectF& source, TextureSmoothing smoothing)
{
    const QTransform& t = transform();
    const QRectF device = t.mapRect(target);
    if (!startImage(target, image, device))
        return;
    if (smoothing != TextureSmoothing::None && t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
        // Drawn at another size than it is: scaled once, then copied frame after frame. Qt's own
        // smooth transformed drawing would redo the scaling every frame.
        const QRect from = source.toAlignedRect();
        // Edges rounded, not the size: parts drawn side by side (the slices of a nine-slice image)
        // share their rounded edge and leave no seam between them.
        const QRect to(QPoint(qRound(device.left()), qRound(device.top())),
            QPoint(qRound(device.right()) - 1, qRound(device.bottom()) - 1));
        // A whole picture already at the size it is drawn (decoded for it; within a pixel, as
        // the edges are rounded) is copied as it is, on whole pixels like a scaled one, and no
        // scaled copy is kept.
        const QSize off = to.size() - from.size();
        const bool asItIs = from == image.rect() && std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1;
        if (QRectF(from) == source && !to.isEmpty() && (asItIs || to.size() != from.size())) {
            if (const QImage* drawn = asItIs ? &image : ScaledPictures::shared().scaled(image, from, to.size())) {
                _painter.save();
                _painter.resetTransform();
                _painter.drawImage(to.topLeft(), *drawn);
                _painter.restore();
                return;
            }
        }
    }
    _painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing != TextureSmoothing::None);
    _painter.drawImage(target, image, source);
}

QRect QPainterBackend::deviceRect() const
{
    const QPaintDevice* d = _painter.device();
    return d ? QRect(0, 0, d->width(), d->height()) : QRect();
}

void QPainterBackend::drawLayer(const QPoint& deviceTopLeft, const QImage& picture)
{
    if (picture.isNull() || !onScreen(QRectF(deviceTopLeft, picture.size())))
        return;
    _painter.save();
    _painter.resetTransform();
    _painter.setOpacity(opacity());
    _painter.drawImage(deviceTopLeft, picture);
    _painter.restore();
}

void QPainterBackend::drawImageInMotion(
    const QRectF& target, const QImage& image, const QRectF& source, TextureSmoothing smaller)
{
    const QTransform& t = transform();
    const QRectF device = t.mapRect(target);
    if (!startImage(target, image, device))
        return;
    const QImage* from = &image;
    QRectF part = source;
    if (t.type() <= QTransform::TxScale && source == QRectF(image.rect())) {
        // Drawn smaller than half its size: from the halved copy (kept, as its size does not
        // change with the motion) at most twice the drawn size, where a nearest or bilinear
        // pixel in each 2 x 2 leaves no visible grain.
        while (from->width() >= 2 * device.width() && from->height() >= 2 * device.height()
            && from->width() >= 2 * MotionSmallestHalf && from->height() >= 2 * MotionSmallestHalf) {
            const QImage* half = ScaledPictures::shared().scaled(*from, from->rect(), from->size() / 2);
            if (!half)
                break;
            from = half;
        }
        part = QRectF(from->rect());
    }
    // Smaller: the nearest pixel if asked, a third of a smooth draw's cost. Larger: smooth, as a
    // still enlargement would be, or its pixels show as blocks.
    const bool enlarged = device.width() > part.width() || device.height() > part.height();
    _painter.setRenderHint(QPainter::SmoothPixmapTransform, enlarged || smaller != TextureSmoothing::None);
    _painter.drawImage(target, *from, part);
}

bool QPainterBackend::startImage(const QRectF& target, const QImage& image, const QRectF& device)
{
    if (image.isNull() || target.isEmpty() || !onScreen(device))
        return false;
    sync();
    return true;
}

bool QPainterBackend::onScreen(const QRectF& device) const
{
    // A pixel of margin: smooth and antialiased edges may touch the pixel next to the rectangle.
    const QRectF reach = device.adjusted(-1, -1, 1, 1);
    if (!_clips.empty()) {
        const Clip& clip = _clips.back();
        return reach.intersects(clip.bounds) && (!clip.area || clip.area->intersects(reach.toAlignedRect()));
    }
    const QPaintDevice* d = _painter.device();
    return !d || reach.intersects(QRectF(0, 0, d->width(), d->height()));
}

void QPainterBackend::pushClip(QRectF bounds, std::optional<QRegion> area)
{
    // The clip in device pixels: only used to skip what cannot show.
    if (!_clips.empty()) {
        bounds = bounds.intersected(_clips.back().bounds);
        if (_clips.back().area)
            area = area ? *area & *_clips.back().area : *_clips.back().area;
    } else if (const QPaintDevice* d = _painter.device()) {
        bounds = bounds.intersected(QRectF(0, 0, d->width(), d->height()));
    }
    _clips.push_back({ bounds, std::move(area) });
}

void QPainterBackend::applyClip(const QRectF& rect, const QTransform& transform)
{
    _painter.save();
    _painter.setTransform(transform);
    _painter.setClipRect(rect, Qt::IntersectClip);
    pushClip(transform.mapRect(rect), std::nullopt);
}

void QPainterBackend::applyClip(const QRegion& area, const QTransform& transform)
{
    _painter.save();
    _painter.setTransform(transform);
    _painter.setClipRegion(area, Qt::IntersectClip);
    const QRegion device = transform.map(area);
    pushClip(QRectF(device.boundingRect()), device.rectCount() > 1 ? std::optional(device) : std::nullopt);
}

void QPainterBackend::releaseClips(int count)
{
    // restore() also brings back the transform and opacity of the save; sync() fixes them lazily.
    for (int i = 0; i < count; ++i) {
        _painter.restore();
        if (!_clips.empty())
            _clips.pop_back();
    }
}

} // namespace platform::display
