/*
 * Records filled circles and rectangles in a list and replays it in call order, so later shapes
 * cover earlier ones. The bounding box grows as items are added, so asking for the bounds walks no
 * list.
 */
#include "platform/display/Shape.h"

#include "platform/display/Painter.h"

namespace platform::display {

void Shape::add(Item item)
{
    _bounds = _items.empty() ? item.rect : _bounds.united(item.rect);
    _items.push_back(std::move(item));
    setRequiresRedraw();
}

void Shape::drawCircle(double centerX, double centerY, double radius, quint32 rgb, double alpha)
{
    QColor c = QColor::fromRgb(rgb & 0xFFFFFF);
    c.setAlphaF(static_cast<float>(alpha));
    // A circle at 0, 5 with radius 5 is kept as the square at -5, 0 with side 10.
    add({ true, QRectF(centerX - radius, centerY - radius, 2 * radius, 2 * radius), c });
}

void Shape::drawRect(const QRectF& rect, quint32 rgb, double alpha)
{
    QColor c = QColor::fromRgb(rgb & 0xFFFFFF);
    c.setAlphaF(static_cast<float>(alpha));
    add({ false, rect, c });
}

void Shape::clear()
{
    _items.clear();
    _bounds = QRectF();
    setRequiresRedraw();
}

void Shape::render(Painter& painter)
{
    for (const auto& item : _items) {
        if (item.ellipse)
            painter.fillEllipse(item.rect, item.color);
        else
            painter.fillRect(item.rect, item.color);
    }
}

} // namespace platform::display
