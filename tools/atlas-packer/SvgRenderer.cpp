/*
 * Loads SVG files, paints them into pictures and saves results to disk. render() first compares
 * the size from declaredSize() with the requested one, then hands the drawing to paint(), which
 * callers with their own painter can also use directly. Each step loads the file anew, so no
 * renderer is shared between calls.
 */
#include "Fail.h"
#include "SvgRenderer.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cmath>
#include <stdexcept>

namespace packer {
namespace {

void load(QSvgRenderer& renderer, const QString& svgPath)
{
    if (!renderer.load(svgPath) || !renderer.isValid())
        fail(QStringLiteral("%1: not a valid SVG drawing").arg(svgPath));
}

} // namespace

QSizeF SvgRenderer::declaredSize(const QString& svgPath)
{
    QSvgRenderer renderer;
    load(renderer, svgPath);
    // The view box counts as the size; if a source has one, its width and height attributes are
    // not compared.
    return renderer.viewBoxF().size();
}

QImage SvgRenderer::render(const QString& svgPath, QSize size)
{
    const QSizeF declared = declaredSize(svgPath);
    // The view box is floating point, hence the small tolerance; a width of 10.5 is still refused
    // for 10.
    if (std::abs(declared.width() - size.width()) > 1e-6 || std::abs(declared.height() - size.height()) > 1e-6)
        fail(QStringLiteral("%1: drawn for %2x%3, listed as %4x%5")
                 .arg(svgPath)
                 .arg(declared.width())
                 .arg(declared.height())
                 .arg(size.width())
                 .arg(size.height()));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The sizes are known to match, so ignoring the aspect ratio distorts nothing.
    paint(painter, svgPath, QRectF(QPointF(0, 0), QSizeF(size)), false);
    return image;
}

void SvgRenderer::paint(QPainter& painter, const QString& svgPath, const QRectF& target, bool keepAspect)
{
    QSvgRenderer renderer;
    load(renderer, svgPath);
    renderer.setAspectRatioMode(keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    // These hints stay set on the caller's painter.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, target);
}

void savePng(const QImage& image, const QString& path)
{
    // QSaveFile replaces the target only on commit, so a failure before that leaves an existing
    // file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1").arg(path));
    QImageWriter writer(&file, "png");
    writer.setQuality(0); // strongest compression; the output is the same for the same pixels
    if (!writer.write(image) || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
}

void saveText(const QByteArray& text, const QString& path)
{
    QSaveFile file(path);
    // The order matters: commit runs only after every byte was accepted.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(path));
}

} // namespace packer
