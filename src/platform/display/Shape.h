#pragma once

// Simple filled vector shapes (circles and rectangles), drawn directly each frame.
//
//   auto dot = std::make_shared<Shape>();
//   dot->drawCircle(0, 5, 5, 0xFFFFFF);     // centre x, y, radius, colour
//   dot->drawRect(QRectF(0, 0, 10, 2), 0xFF0000, 0.5);

#include "platform/display/DisplayObject.h"

#include <QColor>

#include <vector>

namespace platform::display {

class Shape : public DisplayObject {
public:
    void drawCircle(double centerX, double centerY, double radius, quint32 rgb, double alpha = 1.0);
    void drawRect(const QRectF& rect, quint32 rgb, double alpha = 1.0);
    void clear();

    QRectF localBounds() const override { return _bounds; }
    void render(Painter& painter) override;

private:
    struct Item {
        bool ellipse;
        QRectF rect;
        QColor color;
    };
    void add(Item item);

    std::vector<Item> _items;
    QRectF _bounds;
};

using ShapePtr = std::shared_ptr<Shape>;

} // namespace platform::display
