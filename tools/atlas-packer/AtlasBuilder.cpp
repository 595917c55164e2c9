/*
 * Turns the manifest entries of one atlas into a PNG and an XML description. The entries are
 * filtered, sorted, packed and painted, their edges are extruded, and then both files are saved,
 * the picture first. The sorted entries, the sizes and the packer's positions share one index, so
 * entries must not be reordered once the sizes are taken.
 */
#include "Fail.h"
#include "AtlasBuilder.h"

#include "ShelfPacker.h"
#include "SvgRenderer.h"

#include <QPainter>
#include <QXmlStreamWriter>

#include <algorithm>
#include <stdexcept>

namespace packer {

void AtlasBuilder::extrudeEdges(QImage& atlas, const QRect& r)
{
    // QRect's right and bottom are inclusive, so adding 1 gives the first pixel outside the
    // picture. Targets beyond the atlas are skipped.
    auto copy = [&](int fromX, int fromY, int toX, int toY) {
        if (atlas.rect().contains(toX, toY))
            atlas.setPixel(toX, toY, atlas.pixel(fromX, fromY));
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        copy(x, r.top(), x, r.top() - 1);
        copy(x, r.bottom(), x, r.bottom() + 1);
    }
    for (int y = r.top() - 1; y <= r.bottom() + 1; ++y) {
        // The rows just above and below the picture clamp to its top and bottom rows, so the four
        // corner pixels are filled too.
        const int fromY = std::clamp(y, r.top(), r.bottom());
        copy(r.left(), fromY, r.left() - 1, y);
        copy(r.right(), fromY, r.right() + 1, y);
    }
}

void AtlasBuilder::build(const Manifest& manifest, const AtlasSpec& atlas, const QDir& outDir)
{
    QList<TextureEntry> entries;
    for (const TextureEntry& t : manifest.textures)
        if (t.atlas == atlas.id)
            entries.append(t);
    if (entries.isEmpty())
        fail(QStringLiteral("atlas %1 holds no texture").arg(atlas.id));
    // Name order, so the layout does not depend on how the manifest happens to be sorted.
    std::sort(entries.begin(), entries.end(),
              [](const TextureEntry& a, const TextureEntry& b) { return a.name < b.name; });

    QList<QSize> sizes;
    for (const TextureEntry& t : entries)
        sizes.append(t.size);
    const ShelfPacker::Result layout = ShelfPacker::pack(sizes, atlas.width, manifest.padding);

    QImage picture(atlas.width, layout.height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The scope ends the painter before the pixels are changed directly.
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (qsizetype i = 0; i < entries.size(); ++i)
            painter.drawImage(layout.positions[i], SvgRenderer::render(entries[i].source, entries[i].size));
    }
    // Neighbours each spill one pixel into the gap, so it must be two wide: with padding 2, a
    // picture on columns 2 to 11 spills into 12 and the next, starting at 14, into 13.
    if (manifest.padding >= 2)
        for (qsizetype i = 0; i < entries.size(); ++i)
            extrudeEdges(picture, QRect(layout.positions[i], entries[i].size));
    // PNG stores colour that is not multiplied by alpha.
    savePng(picture.convertToFormat(QImage::Format_ARGB32), outDir.filePath(atlas.image));

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("TextureAtlas"));
    w.writeAttribute(QStringLiteral("imagePath"), atlas.image);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        w.writeEmptyElement(QStringLiteral("SubTexture"));
        w.writeAttribute(QStringLiteral("name"), entries[i].name);
        w.writeAttribute(QStringLiteral("x"), QString::number(layout.positions[i].x()));
        w.writeAttribute(QStringLiteral("y"), QString::number(layout.positions[i].y()));
        w.writeAttribute(QStringLiteral("width"), QString::number(entries[i].size.width()));
        w.writeAttribute(QStringLiteral("height"), QString::number(entries[i].size.height()));
    }
    w.writeEndElement();
    w.writeEndDocument();
    saveText(xml, outDir.filePath(atlas.description));
}

} // namespace packer
