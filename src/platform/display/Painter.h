#pragma once

// The small drawing interface the display list renders through.
//
//   painter.pushState(); painter.concat(child->transformationMatrix()); painter.multiplyOpacity(a);
//   painter.clipTo(localRect);                        // until the matching popState()
//   painter.fillRect(rect, color) / fillEllipse / drawImage(target, image, source, smoothing)
//   painter.popState();
//
// Coordinates are those of the object being drawn: the painter keeps the current transform,
// opacity and clip. QPainterBackend starts from the QPainter's own transform, so a host that
// scales or moves the stage sets it on the QPainter before drawing. QPainterBackend draws with a QPainter (raster, works offscreen); another
// backend only has to implement the pure virtual calls.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace platform::display {

enum class TextureSmoothing { None, Bilinear, Trilinear };

class Painter {
public:
    // base: where the painter's coordinates stand on the device (a host's scale and position);
    // every transform concatenated later composes with it.
    explicit Painter(const QTransform& base = {});
    virtual ~Painter() = default;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void pushState();
    void popState();
    void concat(const QTransform& transform);
    void multiplyOpacity(double alpha);
    // Limits drawing to a rectangle of the current coordinates until the state is popped.
    void clipTo(const QRectF& rect);
    // The same for an area of the current coordinates made of rectangles.
    void clipTo(const QRegion& area);

    const QTransform& transform() const { return _states.back().transform; }
    // Where the painter's coordinates started (the host's scale and position).
    const QTransform& baseTransform() const { return _states.front().transform; }
    double opacity() const { return _states.back().opacity; }

    virtual void clear(const QColor& color) = 0;
    virtual void fillRect(const QRectF& rect, const QColor& color) = 0;
    virtual void fillEllipse(const QRectF& rect, const QColor& color) = 0;
    virtual void drawImage(
        const QRectF& target, const QImage& image, const QRectF& source, TextureSmoothing smoothing)
        = 0;
    // A picture drawn at another size every frame (an animated zoom): made for one frame only,
    // cheaply, and no scaled copy kept. Drawn smaller, `None` takes the nearest pixel (a photo
    // shows no difference in motion), `Bilinear` stays smooth (thin strokes, text, would break
    // up). A backend without a cheaper way draws it as drawImage.
    virtual void drawImageInMotion(
        const QRectF& target, const QImage& image, const QRectF& source, TextureSmoothing smaller)
    {
        (void)smaller;
        drawImage(target, image, source, TextureSmoothing::Bilinear);
    }

    // The device's pixels (empty when the backend cannot tell).
    virtual QRect deviceRect() const { return {}; }
    // Draws a picture of device pixels at a device position, at the current opacity and clip.
    virtual void drawLayer(const QPoint& deviceTopLeft, const QImage& picture) = 0;

    // Whether anything drawn in a rectangle of the current coordinates can show (inside the clip
    // and the device). A backend that cannot tell says yes.
    virtual bool reaches(const QRectF& rect) const
    {
        (void)rect;
        return true;
    }

protected:
    struct State {
        QTransform transform;
        double opacity = 1.0;
        int clips = 0;
    };
    virtual void applyClip(const QRectF& rect, const QTransform& transform) = 0;
    virtual void applyClip(const QRegion& area, const QTransform& transform) = 0;
    virtual void releaseClips(int count) = 0;

private:
    std::vector<State> _states;
};

// Tells a picture drawn at another size than in its last frame (growing, shrinking) from one at
// rest. Its owner draws it in motion (drawImageInMotion) and asks for one frame more, in which the
// size is the same and it is drawn in full quality. The size is taken before the painter's base, so
// the same frame drawn for another device (a window's scale, a picture at the stage's own size)
// is no motion.
class DrawnSize {
public:
    bool changes(const Painter& painter, const QRectF& local)
    {
        const QSizeF drawn = (painter.transform() * painter.baseTransform().inverted()).mapRect(local).size();
        const bool moved = _last.isValid() && drawn != _last;
        _last = drawn;
        return moved;
    }

private:
    QSizeF _last;
};

class QPainterBackend : public Painter {
public:
    explicit QPainterBackend(QPainter& painter);

    void clear(const QColor& color) override;
    void fillRect(const QRectF& rect, const QColor& color) override;
    void fillEllipse(const QRectF& rect, const QColor& color) override;
    void drawImage(
        const QRectF& target, const QImage& image, const QRectF& source, TextureSmoothing smoothing) override;
    void drawImageInMotion(
        const QRectF& target, const QImage& image, const QRectF& source, TextureSmoothing smaller) override;
    bool reaches(const QRectF& rect) const override { return onScreen(transform().mapRect(rect)); }
    QRect deviceRect() const override;
    void drawLayer(const QPoint& deviceTopLeft, const QImage& picture) override;

protected:
    void applyClip(const QRectF& rect, const QTransform& transform) override;
    void applyClip(const QRegion& area, const QTransform& transform) override;
    void releaseClips(int count) override;

private:
    struct Clip {
        QRectF bounds;                 // device pixels
        std::optional<QRegion> area;   // device pixels, when not a single rectangle
    };
    void sync();
    void pushClip(QRectF bounds, std::optional<QRegion> area);
    // Whether a picture drawn to device rectangle `device` can show; if so the painter is synced.
    bool startImage(const QRectF& target, const QImage& image, const QRectF& device);
    bool onScreen(const QRectF& device) const;

    QPainter& _painter;
    std::vector<Clip> _clips;
};

} // namespace platform::display
