#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace packer {

// Draws vector sources. Every source declares the pixel size it was drawn for; a source whose
// declared size differs from the size asked of it is refused, so the manifest and the drawing
// cannot drift apart unnoticed.
class SvgRenderer {
public:
    // The source drawn into a transparent picture of exactly `size`. Throws std::runtime_error.
    static QImage render(const QString& svgPath, QSize size);

    // The source's declared size. Throws std::runtime_error when the file is not a valid drawing.
    static QSizeF declaredSize(const QString& svgPath);

    // Draws the source into `target`, stretched or not. Throws std::runtime_error.
    static void paint(QPainter& painter, const QString& svgPath, const QRectF& target, bool keepAspect);
};

// Saves a picture as PNG atomically; throws std::runtime_error on failure.
void savePng(const QImage& image, const QString& path);

// Writes text atomically; throws std::runtime_error on failure.
void saveText(const QByteArray& text, const QString& path);

} // namespace packer
