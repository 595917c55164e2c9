#pragma once

// Content that is costly to draw (text, vector drawings), painted once into a picture and drawn
// from it until invalidate() is called. Give it a size and either a draw function or a subclass
// that overrides paint():
//
//   auto label = std::make_shared<CachedPicture>();
//   label->setDrawFunction([=](QPainter& p, const QSizeF& size) { p.drawText(...); });
//   label->setSize(300, 60);          // invalidates
//   label->invalidate();              // after the text changed
//   label->setResolution(2);          // picture pixels per unit, for objects shown enlarged
//
// width/height scale it as for any display object; setSize changes its own size.

#include "platform/display/DisplayObject.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>

#include <functional>

namespace platform::display {

class CachedPicture : public DisplayObject {
public:
    using DrawFunction = std::function<void(QPainter&, const QSizeF&)>;

    CachedPicture() = default;
    explicit CachedPicture(DrawFunction draw, QSizeF size = {});

    void setDrawFunction(DrawFunction draw);
    void setSize(double width, double height);
    const QSizeF& size() const { return _size; }
    void setResolution(double pixelsPerUnit);
    double resolution() const { return _resolution; }

    void invalidate();
    bool isCacheValid() const { return _valid; }
    // How many times the picture was painted (for tests of the caching).
    int paintCount() const { return _paints; }
    // The cached picture, rebuilt first when stale.
    const QImage& picture();

    QRectF localBounds() const override { return { QPointF(0, 0), _size }; }
    void render(Painter& painter) override;

protected:
    virtual void paint(QPainter& painter, const QSizeF& size);

private:
    DrawFunction _draw;
    QSizeF _size;
    double _resolution = 1;
    QImage _picture;
    bool _valid = false;
    int _paints = 0;
};

using CachedPicturePtr = std::shared_ptr<CachedPicture>;

} // namespace platform::display
