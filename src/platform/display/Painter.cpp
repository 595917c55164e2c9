#include "platform/display/Painter.h"

#include <QPainter>

namespace platform::display {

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
