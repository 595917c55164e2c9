/*
 * Paints pictures from code, with no image files and no random numbers. draw() turns the seed into
 * a Palette, fills the background, moves the painter's origin to where a piece belongs and calls
 * the function that drawingFor() chose. Those functions build on drawStone() and drawBand(), and
 * scale their measures by the side they are given, so one drawing serves all sizes. They leave
 * their pen and brush set on the painter, so each must set what it needs before it paints.
 */
#include "standin/PictureRenderer.h"

#include <QCryptographicHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace standin {

namespace {

// The choices that a seed makes, worked out once and then handed unchanged to the drawing
// functions. The variant runs from 0 to 3 and steers counts, such as the number of stones.
struct Palette {
    QColor backgroundTop;
    QColor backgroundBottom;
    QColor metal;
    QColor metalShade;
    QColor stone;
    int variant = 0;
};

Palette paletteFor(const QString& seed)
{
    static const QColor metals[] = {QColor(212, 175, 55), QColor(190, 120, 110), QColor(205, 208, 215), QColor(230, 190, 90)};
    static const QColor stones[] = {QColor(225, 242, 255), QColor(200, 25, 60), QColor(25, 150, 95), QColor(35, 70, 180),
                                    QColor(150, 60, 170)};
    static const QColor backgrounds[] = {QColor(250, 244, 235), QColor(238, 243, 248), QColor(246, 238, 242),
                                         QColor(240, 246, 238)};
    // A digest of the seed, not qHash: that one may differ from run to run, and so would the pictures.
    const QByteArray digest = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha1);
    size_t h = 0;
    // Takes the leading bytes of the digest, high byte first. SHA-1 gives 20 bytes, so the index
    // stays in range. The width of size_t decides how many are used, so 32-bit and 64-bit builds
    // draw different pictures for one seed.
    for (int i = 0; i < int(sizeof(size_t)); ++i)
        h = (h << 8) | quint8(digest.at(i));
    Palette p;
    // Each choice divides away the ones before it (4, then 4 * 4 = 16, then 16 * 5 = 80), so they
    // vary independently. For h = 100: background 100 % 4 = 0, metal 25 % 4 = 1, stone 6 % 5 = 1,
    // variant 1 % 4 = 1. Adding a colour to an array means changing its modulus and the later
    // divisors.
    p.backgroundTop = backgrounds[h % 4];
    p.backgroundBottom = p.backgroundTop.darker(112);
    p.metal = metals[(h / 4) % 4];
    p.metalShade = p.metal.darker(150);
    p.stone = stones[(h / 16) % 5];
    p.variant = int((h / 80) % 4);
    return p;
}

QPen metalPen(const Palette& p, double width)
{
    return QPen(p.metal, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The cut is a kite with its corners a little above the middle, as y grows downwards. With radius
// 10 the points are (0,-10), (10,-2), (0,10) and (-10,-2), relative to the centre.
void drawStone(QPainter& painter, QPointF centre, double radius, const Palette& p)
{
    QPainterPath cut;
    cut.moveTo(centre + QPointF(0, -radius));
    cut.lineTo(centre + QPointF(radius, -radius * 0.2));
    cut.lineTo(centre + QPointF(0, radius));
    cut.lineTo(centre + QPointF(-radius, -radius * 0.2));
    cut.closeSubpath();
    // The highlight sits up and to the left of the centre, and the gradient is wider than the
    // stone, so the edges stay coloured instead of reaching the darkest tone all round.
    QRadialGradient shine(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.4);
    shine.setColorAt(0, Qt::white);
    shine.setColorAt(0.35, p.stone.lighter(130));
    shine.setColorAt(1, p.stone.darker(140));
    painter.setPen(QPen(p.metalShade, radius * 0.12));
    painter.setBrush(shine);
    painter.drawPath(cut);
    painter.setPen(QPen(QColor(255, 255, 255, 150), radius * 0.05));
    // Two half-transparent lines join opposite corners and read as facets. They come after the
    // fill, which would cover them.
    painter.drawLine(centre + QPointF(-radius, -radius * 0.2), centre + QPointF(radius, -radius * 0.2));
    painter.drawLine(centre + QPointF(0, -radius), centre + QPointF(0, radius));
}

void drawBand(QPainter& painter, QPointF centre, double rx, double ry, double thickness, const Palette& p)
{
    // Without this the ellipses would be filled with whatever brush was used last, and the band
    // would become a disc.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(p.metalShade, thickness * 1.15));
    // The shade is painted first, slightly wider and lower, so that the metal on top leaves a dark
    // rim along the lower edge.
    painter.drawEllipse(centre + QPointF(0, thickness * 0.12), rx, ry);
    painter.setPen(metalPen(p, thickness));
    painter.drawEllipse(centre, rx, ry);
    painter.setPen(QPen(QColor(255, 255, 255, 110), thickness * 0.25));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this
    // starts at 30 degrees and spans 120, a gleam over the top of the band.
    painter.drawArc(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), 30 * 16, 120 * 16);
}

using Drawing = std::function<void(QPainter&, double, const Palette&)>;

// Each drawing works in a square of side `s` centred on the origin.
void ring(QPainter& painter, double s, const Palette& p)
{
    drawBand(painter, {0, s * 0.08}, s * 0.3, s * 0.22, s * 0.05, p);
    // Variants 0 to 3 give 1, 2, 3 and 1 stones.
    const int stones = 1 + p.variant % 3;
    for (int i = 0; i < stones; ++i) {
        // Spreads the stones evenly about the middle: three stand at -0.14, 0 and 0.14 of the
        // side, two at -0.07 and 0.07.
        const double offset = (i - (stones - 1) / 2.0) * s * 0.14;
        // In a row of three, index 1 is the main stone, set higher and drawn larger than its
        // neighbours.
        drawStone(painter, {offset, -s * 0.16 - (i == (stones - 1) / 2 ? s * 0.02 : 0)}, s * (i == (stones - 1) / 2 ? 0.1 : 0.065), p);
    }
}

void earrings(QPainter& painter, double s, const Palette& p)
{
    // The sign mirrors the position about the vertical axis, giving a matching pair from one set
    // of measures.
    for (int side : {-1, 1}) {
        const QPointF top(side * s * 0.18, -s * 0.3);
        painter.setPen(metalPen(p, s * 0.015));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(top.x() - s * 0.05, top.y() - s * 0.08, s * 0.1, s * 0.12), 0, 180 * 16);
        painter.drawLine(top + QPointF(0, s * 0.02), top + QPointF(0, s * 0.14));
        QPainterPath drop;
        const QPointF c = top + QPointF(0, s * 0.32);
        // The outline runs from the tip down the right side to the bottom, then back up the left
        // with the same control points mirrored, so it closes on its starting point.
        drop.moveTo(c + QPointF(0, -s * 0.17));
        drop.cubicTo(c + QPointF(s * 0.12, -s * 0.02), c + QPointF(s * 0.1, s * 0.12), c + QPointF(0, s * 0.12));
        drop.cubicTo(c + QPointF(-s * 0.1, s * 0.12), c + QPointF(-s * 0.12, -s * 0.02), c + QPointF(0, -s * 0.17));
        QRadialGradient shine(c - QPointF(s * 0.03, s * 0.04), s * 0.16);
        shine.setColorAt(0, Qt::white);
        shine.setColorAt(1, p.stone.darker(130));
        painter.setPen(QPen(p.metal, s * 0.012));
        painter.setBrush(shine);
        painter.drawPath(drop);
    }
}

void nosePin(QPainter& painter, double s, const Palette& p)
{
    painter.setPen(metalPen(p, s * 0.02));
    // The pin goes first, so the round plate painted next hides its upper end.
    painter.drawLine(QPointF(0, 0), QPointF(s * 0.05, s * 0.3));
    painter.setBrush(p.metal);
    painter.drawEllipse(QPointF(0, 0), s * 0.16, s * 0.16);
    // Six to nine small stones share the full circle evenly; six stand 60 degrees apart. They
    // reach 0.1 + 0.035 = 0.135 of the side from the centre, which keeps them on the plate of
    // 0.16.
    for (int i = 0; i < 6 + p.variant; ++i) {
        const double a = 2 * M_PI * i / (6 + p.variant);
        drawStone(painter, {std::cos(a) * s * 0.1, std::sin(a) * s * 0.1}, s * 0.035, p);
    }
    drawStone(painter, {0, 0}, s * 0.06, p);
}

void bangle(QPainter& painter, double s, const Palette& p)
{
    drawBand(painter, {0, 0}, s * 0.36, s * 0.26, s * 0.09, p);
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.stone);
    const int dots = 10 + 2 * p.variant;
    for (int i = 0; i < dots; ++i) {
        // Runs from 18 to 162 degrees, which is the lower, front half because y grows downwards.
        // Dividing by dots - 1 puts the last dot exactly on the end; there are at least ten dots,
        // so it is never zero. The radii are those of the band, so the dots follow its middle.
        const double a = M_PI * (0.1 + 0.8 * i / (dots - 1));
        painter.drawEllipse(QPointF(std::cos(a) * s * 0.36, std::sin(a) * s * 0.26), s * 0.014, s * 0.014);
    }
}

void necklace(QPainter& painter, double s, const Palette& p)
{
    painter.setPen(QPen(p.metalShade, s * 0.006));
    painter.setBrush(p.metal);
    const int links = 22;
    // The bound is inclusive, which makes 23 beads, from 9 to 171 degrees. Bead 11 is the lowest,
    // at 0.2 of the side below the origin, and the stone's top at 0.21 touches it, so the two look
    // joined.
    for (int i = 0; i <= links; ++i) {
        const double a = M_PI * (0.05 + 0.9 * i / links);
        painter.drawEllipse(QPointF(std::cos(a) * s * 0.38, -s * 0.3 + std::sin(a) * s * 0.5), s * 0.018, s * 0.018);
    }
    drawStone(painter, {0, s * 0.3}, s * 0.09, p);
}

void pendant(QPainter& painter, double s, const Palette& p)
{
    painter.setPen(metalPen(p, s * 0.012));
    painter.setBrush(Qt::NoBrush);
    // The two chains meet at 0.02, the top of the loop below (centre 0.05 less radius 0.03).
    // Moving one means moving the other.
    painter.drawLine(QPointF(-s * 0.35, -s * 0.42), QPointF(0, s * 0.02));
    painter.drawLine(QPointF(s * 0.35, -s * 0.42), QPointF(0, s * 0.02));
    painter.drawEllipse(QPointF(0, s * 0.05), s * 0.03, s * 0.03);
    QPainterPath heart;
    const QPointF c(0, s * 0.22);
    // Starts at the lower tip, rises over the left lobe to the notch and comes back over the right
    // lobe. The second curve mirrors the first.
    heart.moveTo(c + QPointF(0, s * 0.16));
    heart.cubicTo(c + QPointF(-s * 0.22, 0), c + QPointF(-s * 0.1, -s * 0.17), c + QPointF(0, -s * 0.07));
    heart.cubicTo(c + QPointF(s * 0.1, -s * 0.17), c + QPointF(s * 0.22, 0), c + QPointF(0, s * 0.16));
    painter.setPen(QPen(p.metalShade, s * 0.012));
    painter.setBrush(p.metal);
    painter.drawPath(heart);
    drawStone(painter, c, s * 0.05, p);
}

void logo(QPainter& painter, double s, const Palette& p)
{
    painter.setPen(QPen(p.metalShade, s * 0.03));
    painter.setBrush(p.metal);
    painter.drawEllipse(QPointF(0, 0), s * 0.38, s * 0.38);
    drawStone(painter, {0, 0}, s * 0.18, p);
}

// Names must match exactly. Whatever is not listed, "ring" included, gets the ring, so draw() has
// something to call for any motif. "banner" is no entry here, since draw() lays it out itself.
Drawing drawingFor(const QString& motif)
{
    if (motif == QLatin1String("earrings"))
        return earrings;
    if (motif == QLatin1String("nosepin"))
        return nosePin;
    if (motif == QLatin1String("bangle"))
        return bangle;
    if (motif == QLatin1String("necklace"))
        return necklace;
    if (motif == QLatin1String("pendant"))
        return pendant;
    if (motif == QLatin1String("logo"))
        return logo;
    return ring;
}

} // namespace

// Paints in a fixed order: the background over the whole area, then the pieces. The fill is needed
// because a new QImage starts with undefined pixels and this format has no transparency.
QImage PictureRenderer::draw(const QString& motif, const QString& seed, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const Palette palette = paletteFor(seed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, palette.backgroundTop);
    background.setColorAt(1, palette.backgroundBottom);
    painter.fillRect(image.rect(), background);

    if (motif == QLatin1String("banner")) {
        // A row of pieces across a wide picture.
        const double side = std::min(size.height() * 0.9, size.width() / 3.2);
        const QStringList pieces{"ring", "earrings", "pendant"};
        for (int i = 0; i < 3; ++i) {
            // Each translate() adds to the one before, so the painter is put back after every
            // piece.
            painter.save();
            painter.translate(size.width() * (i + 0.5) / 3.0, size.height() / 2.0);
            // The variant rotates the order: with 1 the row is earrings, pendant, ring. The index
            // added to the seed gives each piece its own colours, while the background follows the
            // plain seed.
            drawingFor(pieces.at((i + palette.variant) % 3))(painter, side, paletteFor(seed + QString::number(i)));
            painter.restore();
        }
    } else {
        // The shorter edge sets the scale, less a margin of 8 percent, so a piece keeps its
        // proportions in pictures that are not square.
        const double side = std::min(size.width(), size.height()) * 0.92;
        painter.translate(size.width() / 2.0, size.height() / 2.0);
        drawingFor(motif)(painter, side, palette);
        painter.resetTransform();
    }

    return image;
}

} // namespace standin
