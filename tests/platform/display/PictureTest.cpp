#include "DisplayTestSupport.h"
#include "support/CaseNames.h"

#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cstdlib>
#include <functional>

using namespace platform::display;

namespace {


std::shared_ptr<CountingQuad> quad(double x, double y, double w, double h, quint32 color)
{
    auto q = std::make_shared<CountingQuad>(w, h, color);
    q->setPosition(x, y);
    return q;
}

// Where two pictures differ by more than `steps` in a channel; empty when nowhere.
QRect differs(const QImage& a, const QImage& b, int steps = 2)
{
    if (a.size() != b.size())
        return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
    QRect out;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(pa[x]) - qRed(pb[x])) > steps || std::abs(qGreen(pa[x]) - qGreen(pb[x])) > steps
                || std::abs(qBlue(pa[x]) - qBlue(pb[x])) > steps || std::abs(qAlpha(pa[x]) - qAlpha(pb[x])) > steps)
                out |= QRect(x, y, 1, 1);
    }
    return out;
}

// A panel over the stage: a backdrop strip, a clipped list of rows and a badge, side by side (no
// child lies over another, so the panel faded as one picture and faded child by child look alike).
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200, QColor(0xF2F2F2));
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> list = std::make_shared<Sprite>();
    std::shared_ptr<CountingQuad> strip = quad(0, 0, 200, 30, 0x40205F);
    std::shared_ptr<CountingQuad> row = quad(10, 10, 60, 20, 0xAA0000);
    std::shared_ptr<CountingQuad> otherRow = quad(10, 40, 60, 20, 0x00AA00);
    std::shared_ptr<CountingQuad> badge = quad(120, 60, 40, 40, 0x189EB0);
    // As the window shows the stage: scaled down, off its corner, kept between frames.
    QImage window { 130, 130, QImage::Format_ARGB32_Premultiplied };
    QTransform placement = QTransform::fromTranslate(3, 2).scale(0.6, 0.6);

    explicit Scene(bool picture)
    {
        window.fill(Qt::black);
        list->setClipRect(QRectF(0, 0, 100, 70));
        list->setPosition(0, 40);
        list->addChild(row);
        list->addChild(otherRow);
        panel->addChild(strip);
        panel->addChild(list);
        panel->addChild(badge);
        panel->setPosition(0, 10);
        panel->setCachedAsPicture(picture);
        stage->addChild(panel);
    }

    // The next frame as the window draws it: inside its damage, over the last frame's pixels.
    const QImage& frame()
    {
        const QRegion area = stage->collectDamage();
        QPainter qp(&window);
        qp.setClipRect(placement.mapRect(QRectF(0, 0, 200, 200)).toAlignedRect());
        qp.setTransform(placement);
        QPainterBackend backend(qp);
        stage->drawFrame(backend, area);
        return window;
    }

    // The same frame drawn whole into a new picture.
    QImage whole()
    {
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter qp(&image);
        qp.setClipRect(placement.mapRect(QRectF(0, 0, 200, 200)).toAlignedRect());
        qp.setTransform(placement);
        QPainterBackend backend(qp);
        stage->drawFrame(backend);
        return image;
    }
};

struct PictureCase {
    const char* name;
    std::function<void(Scene&)> change;
};

class PictureFade : public ::testing::TestWithParam<PictureCase> {};

} // namespace

// The fade drawn from the panel's picture, frame by frame inside the damage as a window draws it,
// shows what the same frames drawn child by child show, before, while and after its content
// changes; the picture is drawn again only when the content changed.
TEST_P(PictureFade, FramesFromThePictureEqualTheFramesDrawnDirectly)
{
    Scene cached(true);
    Scene direct(false);
    const auto step = [&](double alpha, const char* when) {
        cached.panel->setAlpha(alpha);
        direct.panel->setAlpha(alpha);
        const QImage& drawn = cached.frame();
        const QRect bad = differs(drawn, direct.whole());
        EXPECT_TRUE(bad.isEmpty()) << GetParam().name << ", " << when << ": differs at (" << bad.x() << ", " << bad.y()
                                   << ") " << bad.width() << " x " << bad.height();
    };
    step(0.1, "first");
    const int rendersAtStart = cached.panel->pictureRenders();
    EXPECT_EQ(rendersAtStart, 1);
    step(0.3, "faded further");
    EXPECT_EQ(cached.panel->pictureRenders(), rendersAtStart) << "an opacity step draws the picture again";
    const int rowDrawn = cached.row->renders;

    GetParam().change(cached);
    GetParam().change(direct);
    step(0.5, "changed");
    EXPECT_EQ(cached.panel->pictureRenders(), rendersAtStart + 1);
    step(0.8, "after the change");
    EXPECT_EQ(cached.panel->pictureRenders(), rendersAtStart + 1);
    step(1, "opaque");
    EXPECT_GT(cached.row->renders, rowDrawn);
}

INSTANTIATE_TEST_SUITE_P(Display, PictureFade,
    ::testing::Values(PictureCase { "moved", [](Scene& s) { s.badge->setPosition(150, 120); } },
        PictureCase { "recoloured", [](Scene& s) { s.row->setColor(0x112233); } },
        PictureCase { "a child faded", [](Scene& s) { s.badge->setAlpha(0.4); } },
        PictureCase { "a child hidden", [](Scene& s) { s.strip->setVisible(false); } },
        PictureCase { "taken off", [](Scene& s) { s.list->removeChild(s.otherRow.get()); } },
        PictureCase { "added", [](Scene& s) { s.panel->addChild(quad(130, 150, 30, 30, 0x777777)); } },
        PictureCase { "scrolled",
            [](Scene& s) {
                // A row comes into view under the list's clip as the list moves.
                s.list->addChild(quad(10, 65, 60, 20, 0x999900));
                s.list->setY(47);
            } },
        PictureCase { "grown", [](Scene& s) { s.badge->readjustSize(70, 90); } },
        PictureCase { "the panel moved", [](Scene& s) { s.panel->setPosition(7, 25); } },
        PictureCase { "the panel's own children reordered",
            [](Scene& s) { s.panel->setChildIndex(s.badge, 0); } }),
    [](const auto& info) { return test::caseName(info.index, info.param.name); });

// While its picture is drawn nothing inside is walked: the picture stands for the subtree.
TEST(PictureFade, ThePictureStandsForTheSubtreeUntilItChanges)
{
    Scene s(true);
    s.panel->setAlpha(0.5);
    s.frame();
    const int drawn = s.badge->renders;
    for (int i = 1; i <= 5; ++i) {
        s.panel->setAlpha(0.5 + i * 0.05);
        s.frame();
    }
    // The panel asking for a frame of its own (a layout to run) changes none of its pixels.
    s.panel->setRequiresRedraw();
    s.frame();
    EXPECT_EQ(s.badge->renders, drawn);
    EXPECT_EQ(s.panel->pictureRenders(), 1);
    // A change inside draws the picture again where it changed only.
    s.row->setColor(0x123456);
    s.frame();
    EXPECT_EQ(s.panel->pictureRenders(), 2);
    EXPECT_EQ(s.badge->renders, drawn) << "a child away from the change is drawn again";
    EXPECT_GT(s.row->renders, 1);
}

// The panel fades as one layer: a child under another does not show through it.
TEST(PictureFade, ThePanelFadesAsOneLayer)
{
    Scene s(true);
    auto over = quad(120, 60, 40, 40, 0x0000FF);
    s.panel->addChild(over); // covers the badge
    s.panel->setAlpha(0.5);
    const QImage image = s.whole();
    // Stage pixel (140, 90) lies at (3 + 84, 2 + 54) in the window.
    const QColor c = image.pixelColor(87, 56);
    const QColor expected((0xF2 + 0x00) / 2, (0xF2 + 0x00) / 2, (0xF2 + 0xFF) / 2);
    EXPECT_LE(std::abs(c.red() - expected.red()), 2);
    EXPECT_LE(std::abs(c.green() - expected.green()), 2);
    EXPECT_LE(std::abs(c.blue() - expected.blue()), 2);
}

// Touches find the children of a panel drawn as a picture as they find them drawn directly.
TEST(PictureFade, TouchesFindTheChildrenBelowThePicture)
{
    Scene s(true);
    s.panel->setAlpha(0.3);
    s.frame();
    EXPECT_EQ(s.stage->hitTest(QPointF(140, 90)), s.badge.get());
    EXPECT_EQ(s.stage->hitTest(QPointF(30, 60)), s.row.get());
    EXPECT_EQ(s.stage->hitTest(QPointF(190, 190)), s.stage.get());
}

// An object below that places a native widget while it is drawn is walked by every frame.
TEST(PictureFade, ASubtreeWithAnObjectKeptDrawingIsWalked)
{
    Scene s(true);
    s.stage->keepDrawing(s.badge);
    s.panel->setAlpha(0.4);
    s.frame();
    const int drawn = s.badge->renders;
    s.panel->setAlpha(0.6);
    s.frame();
    EXPECT_EQ(s.badge->renders, drawn + 1);
    EXPECT_EQ(s.panel->pictureRenders(), 0);
    EXPECT_TRUE(differs(s.window, s.whole()).isEmpty());
}
