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

} // namespace

Painter::Painter()
{
    _states.push_back(State {});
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

QPainterBackend::QPainterBackend(QPainter& painter)
    : _painter(painter)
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
    sync();
    _painter.fillRect(rect, color);
}

void QPainterBackend::fillEllipse(const QRectF& rect, const QColor& color)
{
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
    if (image.isNull() || target.isEmpty())
        return;
    sync();
    const QTransform& t = _painter.transform();
    if (smoothing != TextureSmoothing::None && t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
        const QRectF device = t.mapRect(target);
        const QRect from = source.toAlignedRect();
        const QSize size(qRound(device.width()), qRound(device.height()));
        if (QRectF(from) == source && size.width() > 0 && size.height() > 0 && size.width() < from.width()
            && size.height() < from.height() && std::abs(device.width() - size.width()) < 1e-6
            && std::abs(device.height() - size.height()) < 1e-6) {
            if (const QImage* scaled = ScaledPictures::shared().scaled(image, from, size)) {
                _painter.save();
                _painter.resetTransform();
                _painter.drawImage(device.topLeft(), *scaled);
                _painter.restore();
                return;
            }
        }
    }
    _painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing != TextureSmoothing::None);
    _painter.drawImage(target, image, source);
}

void QPainterBackend::applyClip(const QRectF& rect, const QTransform& transform)
{
    _painter.save();
    _painter.setTransform(transform);
    _painter.setClipRect(rect, Qt::IntersectClip);
}

void QPainterBackend::releaseClips(int count)
{
    // restore() also brings back the transform and opacity of the save; sync() fixes them lazily.
    for (int i = 0; i < count; ++i)
        _painter.restore();
}

} // namespace platform::display
