// Drawing a full-screen 1080 x 1920 scene (a full-width picture, ten labels, six buttons, thirty
// quads) into the stage's frame picture: the budget is a median of 4 ms a frame. Also hit
// testing in a tree of 2,000 objects. Run with --benchmark_repetitions to get the medians.
#include "platform/display/CachedPicture.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Stage.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace platform::display;

namespace {

// An opaque picture, as a decoded JPEG of an item is.
TexturePtr picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    {
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, QColor(0x40205F));
        g.setColorAt(1, QColor(0xF2F2F2));
        p.fillRect(0, 0, w, h, g);
        p.setBrush(QColor(0x189EB0));
        p.drawEllipse(QRectF(w * 0.2, h * 0.2, w * 0.6, h * 0.6));
    }
    // The painter has to let go of the image before the texture is made from it.
    p.end();
    return Texture::fromImage(image);
}

std::shared_ptr<CachedPicture> label(const QString& text, double w, double h, QColor color)
{
    // The drawing function may run after this call has returned, so it holds its own copies of the
    // text and the colour.
    return std::make_shared<CachedPicture>(
        [text, color](QPainter& p, const QSizeF& size) {
            QFont font;
            // Text takes 60 % of the box height, cut to whole pixels: 36 for the buttons' 60, and
            // 28 for the 48 of the long labels (28.8).
            font.setPixelSize(static_cast<int>(size.height() * 0.6));
            p.setFont(font);
            p.setPen(color);
            p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignLeft | Qt::AlignVCenter, text);
        },
        QSizeF(w, h));
}

// Children are added from back to front: the photo, the quads, the buttons, then the labels. The
// positions are computed from the index, so every run draws the same scene.
std::shared_ptr<Stage> scene()
{
    auto stage = std::make_shared<Stage>(1080, 1920, QColor(0xF2F2F2));
    auto photo = std::make_shared<Image>(picture(1080, 1080));
    photo->setY(160);
    stage->addChild(photo);
    for (int i = 0; i < 30; ++i) {
        // Widths run from 200 to 360 and heights from 40 to 80. Some quads pass the right edge:
        // number 19 starts at x = 843 and is 360 wide, so it ends at 1203 and has to be clipped.
        auto quad = std::make_shared<Quad>(200 + (i % 5) * 40, 40 + (i % 3) * 20, 0x101010 * (i % 15));
        quad->setPosition((i * 137) % 880, 1260 + (i * 53) % 560);
        // Every fourth quad, 8 of the 30, is half transparent, so the frame includes blending as
        // well as plain fills.
        quad->setAlpha(i % 4 == 0 ? 0.5 : 1.0);
        stage->addChild(quad);
    }
    auto skin = Texture::fromDrawing(50, 25, [](QPainter& p) {
        p.setBrush(QColor(0x189EB0));
        p.drawRoundedRect(QRectF(0, 0, 50, 25), 6, 6);
    });
    for (int i = 0; i < 6; ++i) {
        auto button = std::make_shared<Sprite>();
        // The six buttons share one skin texture. The middle rectangle leaves 8 pixels on each
        // side of the 50 x 25 drawing, which holds the corners of radius 6, so they keep their
        // shape at 320 x 110.
        auto bg = std::make_shared<Scale9Image>(Scale9Textures { skin, QRectF(8, 8, 34, 9) });
        bg->setSize(320, 110);
        button->addChild(bg);
        auto text = label(QStringLiteral("Button %1").arg(i + 1), 280, 60, Qt::white);
        text->setPosition(20, 25);
        button->addChild(text);
        // Three to a row: i = 4 lands at x = 380, y = 1660.
        button->setPosition(40 + (i % 3) * 340, 1500 + (i / 3) * 160);
        if (i == 5)
            bg->setColor(0x773BAA);
        stage->addChild(button);
    }
    for (int i = 0; i < 10; ++i) {
        auto text
            = label(QStringLiteral("Solitaire ring, 18K white gold %1").arg(i), 1000, 48, QColor(0x4D4D4D));
        text->setPosition(40, 20 + (i % 2) * 60 + (i / 2) * 1);
        // Only the first two labels keep the position set above, at y = 20 and 80, over the
        // photo's top edge. The other eight move below the photo, 30 apart from 1250 to 1460, on
        // top of the quads.
        if (i >= 2)
            text->setPosition(40, 1250 + (i - 2) * 30);
        stage->addChild(text);
    }
    return stage;
}

void BM_DrawFullScreenScene(benchmark::State& state)
{
    auto stage = scene();
    QImage frame(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter qp(&frame);
        QPainterBackend backend(qp);
        stage->drawFrame(backend);
        // Ended inside the timed loop, so that each round covers a whole frame, from opening the
        // painter to finishing with it.
        qp.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    // Counts the stage's direct children, 1 + 30 + 6 + 10 = 47; the background and text inside
    // each button are not included.
    state.counters["objects"] = stage->numChildren();
}
BENCHMARK(BM_DrawFullScreenScene)->Unit(benchmark::kMillisecond);

// A balanced tree: 20 panels of 10 rows of 9 leaves plus the containers, about 2,000 objects.
void BM_HitTest2000Objects(benchmark::State& state)
{
    auto stage = std::make_shared<Stage>(1080, 1920);
    int count = 0;
    for (int p = 0; p < 20; ++p) {
        auto panel = std::make_shared<Sprite>();
        // The panels fill the stage as 4 columns of 270 by 5 rows of 384. Nine leaves 30 apart
        // span a panel's width and ten rows 38 apart take 380 of its height.
        panel->setPosition((p % 4) * 270, (p / 4) * 384);
        stage->addChild(panel);
        ++count;
        for (int r = 0; r < 10; ++r) {
            auto row = std::make_shared<Sprite>();
            row->setY(r * 38);
            panel->addChild(row);
            ++count;
            for (int l = 0; l < 9; ++l) {
                auto leaf = std::make_shared<Quad>(28, 36, 0x336699);
                leaf->setX(l * 30);
                row->addChild(leaf);
                ++count;
            }
        }
    }
    int i = 0;
    for (auto _ : state) {
        // The steps spread the points over the whole stage, in the same order on every run. For i
        // = 1 the point is (97, 193): first panel, row 5 (y from 190), leaf 3 (x from 90). Points
        // in the 2-pixel gaps between leaves meet no leaf.
        const QPointF point((i * 97) % 1080, (i * 193) % 1920);
        benchmark::DoNotOptimize(stage->hitTest(point));
        ++i;
    }
    // 20 panels, 200 rows and 1,800 leaves make 2,020; the stage itself is not counted.
    state.counters["objects"] = count;
}
BENCHMARK(BM_HitTest2000Objects)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform when it is built. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and text drawing need this object, so it is made before any benchmark runs and
    // outlives them all.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
