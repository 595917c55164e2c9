/*
 * Reads a JSON configuration and draws one opaque PNG for each entry of its image list. The
 * drawing paths, the two shares and the logo's proportions are read once and reused for every
 * image. Entries are checked as they are reached, so a bad one stops the run after the earlier
 * pictures have been saved.
 */
#include "Fail.h"
#include "LaunchImages.h"

#include "SvgRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <stdexcept>

namespace packer {
namespace {

double share(const QJsonObject& o, const QString& key)
{
    // A missing or non-numeric value becomes -1 and fails the same range check.
    const double v = o.value(key).toDouble(-1);
    if (v <= 0 || v > 1)
        fail(QStringLiteral("launch configuration: \"%1\" must be in (0, 1]").arg(key));
    return v;
}

} // namespace

void LaunchImages::build(const QString& configPath, const QDir& outDir)
{
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(configPath));
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("%1: %2").arg(configPath, error.errorString()));

    // Relative paths start at the configuration's own folder, not at the working directory.
    const QDir base = QFileInfo(configPath).absoluteDir();
    const QString background = base.absoluteFilePath(root.value(QStringLiteral("background")).toString());
    const QString logo = base.absoluteFilePath(root.value(QStringLiteral("logo")).toString());
    const double logoWidthShare = share(root, QStringLiteral("logoWidth"));
    const double logoBottomShare = share(root, QStringLiteral("logoBottom"));
    const QSizeF logoSize = SvgRenderer::declaredSize(logo);
    // The logo's height is later found by dividing by this width, so it must not be zero.
    if (logoSize.isEmpty())
        fail(logo + QStringLiteral(": the logo has no size"));

    const QJsonArray images = root.value(QStringLiteral("images")).toArray();
    if (images.isEmpty())
        fail(configPath + QStringLiteral(": no images"));
    for (const QJsonValue& v : images) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        const int width = o.value(QStringLiteral("width")).toInt();
        const int height = o.value(QStringLiteral("height")).toInt();
        // A missing or fractional width or height reads as 0 and is refused here.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || width <= 0 || height <= 0)
            fail(QStringLiteral("%1: an image needs a plain file name and a positive size").arg(configPath));

        QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
        // White shows wherever the background drawing is transparent, since the saved format has
        // no alpha.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        SvgRenderer::paint(painter, background, QRectF(0, 0, width, height), false);
        // For a 1000x2000 picture, shares 0.4 and 0.5 and a 200x100 logo, w is 400 and h is 200;
        // the logo starts at (300, 800) and its bottom edge is at 1000.
        const double w = logoWidthShare * std::min(width, height);
        const double h = w * logoSize.height() / logoSize.width();
        const QRectF logoRect((width - w) / 2, logoBottomShare * height - h, w, h);
        SvgRenderer::paint(painter, logo, logoRect, true);
        painter.end();
        savePng(picture.convertToFormat(QImage::Format_RGB32), outDir.filePath(name));
    }
}

} // namespace packer
