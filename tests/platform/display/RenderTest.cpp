/*
 * Draws small scenes on an offscreen stage and compares single pixels with colours worked out by
 * hand. A test builds its display objects, adds them to the stage, renders, and then reads the
 * frame back through the fixture's screen. Changes made after a render show in the pixels only
 * once the test renders again, so several tests render two or three times. The pixels checked lie
 * just inside and just outside the expected edges, which makes the positions and sizes in a test
 * part of its expected values.
 */
#include "support/OffscreenStage.h"

#include "platform/display/CachedPicture.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Shape.h"
#include "platform/display/TextureAtlas.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace platform::display;
using test::colorNear;

namespace {

// A 4 x 4 picture of four coloured 2 x 2 squares: red, green / blue, white.
TexturePtr quadrants()
{
    // Antialiasing is off so that the squares meet in hard edges and each texel holds exactly one
    // of the four colours.
    return Texture::fromDrawing(4, 4, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, 2, 2, Qt::red);
        p.fillRect(2, 0, 2, 2, Qt::green);
        p.fillRect(0, 2, 2, 2, Qt::blue);
        p.fillRect(2, 2, 2, 2, Qt::white);
    });
}

// A 30 x 30 picture: a black 10-pixel frame around a white centre, for slicing.
TexturePtr framed(int w = 30, int h = 30)
{
    // The centre is w - 20 by h - 20, which leaves 10 pixels of black on every side whatever the
    // size; at 30 x 30 the white part is 10 x 10.
    return Texture::fromDrawing(w, h, [w, h](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, w, h, Qt::black);
        p.fillRect(10, 10, w - 20, h - 20, Qt::white);
    });
}

// The stage is 400 x 400 in 0xF2F2F2, and the tests read that colour as "nothing was drawn here".
// Changing it means working out every blended colour below again.
class Render : public ::testing::Test {
protected:
    test::OffscreenStage screen { 400, 400, QColor(0xF2F2F2) };
    const std::shared_ptr<Stage>& stage() { return screen.stage(); }
    void saveAs(const char* name)
    {
        screen.save(QStringLiteral("display-%1").arg(QString::fromLatin1(name)));
    }
};

} // namespace

TEST_F(Render, QuadsAndAlpha)
{
    auto red = std::make_shared<Quad>(100, 100, 0xFF0000);
    auto half = std::make_shared<Quad>(100, 100, 0x0000FF);
    auto hidden = std::make_shared<Quad>(50, 50, 0x00FF00);
    stage()->addChild(red);
    stage()->addChild(half);
    stage()->addChild(hidden);
    red->setPosition(10, 10);
    half->setPosition(60, 60);
    half->setAlpha(0.5);
    hidden->setPosition(300, 300);
    hidden->setAlpha(0);
    screen.render();
    saveAs("quads");
    EXPECT_EQ(screen.pixel(5, 5), QColor(0xF2F2F2));
    EXPECT_EQ(screen.pixel(20, 20), QColor(0xFF0000));
    // Half of blue over red gives 127.5 in both channels, so a tolerance of 2 takes either
    // rounding.
    EXPECT_TRUE(colorNear(screen.pixel(80, 80), QColor(0x80, 0, 0x7F), 2)) << "blue at half over red";
    // Over the background, red and green are 242 / 2 = 121 (0x79) and blue is 127.5 + 121 = 248.5,
    // near 0xF8.
    EXPECT_TRUE(colorNear(screen.pixel(150, 150), QColor(0x79, 0x79, 0xF8), 2))
        << "blue at half over the stage";
    EXPECT_EQ(screen.pixel(320, 320), QColor(0xF2F2F2)) << "alpha 0 draws nothing";
}

TEST_F(Render, NestedTransformsAndAlphaMultiply)
{
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto bar = std::make_shared<Quad>(100, 20, 0x000000);
    stage()->addChild(outer);
    outer->addChild(inner);
    inner->addChild(bar);
    outer->setPosition(200, 200);
    outer->setScale(2);
    inner->setRotation(90);
    // The pivot is the middle of the 100 x 20 bar, so rotation and scale leave that point at the
    // outer sprite's position, (200, 200).
    bar->setPivotX(50);
    bar->setPivotY(10);
    // The alphas of the parents multiply: 0.5 * 0.5 = 0.25. Black at a quarter over 242 leaves 242
    // * 0.75 = 181.5, which is 0xB6 when rounded.
    outer->setAlpha(0.5);
    inner->setAlpha(0.5);
    screen.render();
    saveAs("nested");
    // The bar stands upright, 40 wide and 200 high, centred on (200, 200), at a quarter opacity.
    const QColor quarter(0xB6, 0xB6, 0xB6);
    EXPECT_TRUE(colorNear(screen.pixel(200, 110), quarter, 2)) << screen.pixel(200, 110).name().toStdString();
    EXPECT_TRUE(colorNear(screen.pixel(185, 290), quarter, 2));
    // An unrotated bar would reach from x 100 to 300 and cover this pixel; turned upright it spans
    // only x 180 to 220.
    EXPECT_EQ(screen.pixel(240, 200), QColor(0xF2F2F2));
    EXPECT_EQ(screen.pixel(200, 310), QColor(0xF2F2F2));
}

TEST_F(Render, ClippingCutsChildren)
{
    auto box = std::make_shared<Sprite>();
    auto big = std::make_shared<Quad>(300, 300, 0x00AA00);
    stage()->addChild(box);
    box->addChild(big);
    box->setPosition(50, 50);
    // The clip is in the box's own coordinates, so on the stage it covers x 50 to 150 and y 50 to
    // 130. The child is 300 x 300 and would cover all four pixels read below without it.
    box->setClipRect(QRectF(0, 0, 100, 80));
    screen.render();
    saveAs("clip");
    EXPECT_EQ(screen.pixel(60, 60), QColor(0x00AA00));
    EXPECT_EQ(screen.pixel(148, 128), QColor(0x00AA00));
    EXPECT_EQ(screen.pixel(152, 60), QColor(0xF2F2F2));
    EXPECT_EQ(screen.pixel(60, 132), QColor(0xF2F2F2));
    // A quad drawn after the clipped box is not clipped.
    auto after = std::make_shared<Quad>(10, 10, 0xFF0000);
    stage()->addChild(after);
    after->setPosition(300, 300);
    screen.render();
    EXPECT_EQ(screen.pixel(305, 305), QColor(0xFF0000));
}

TEST_F(Render, ImagesAndSubTexturesOfAnAtlas)
{
    const QByteArray xml = R"(<TextureAtlas imagePath="q.png">
        <SubTexture name="green" x="2" y="0" width="2" height="2"/>
        <SubTexture name="blue" x="0" y="2" width="2" height="2"/>
        <SubTexture name="padded" x="2" y="2" width="2" height="2" frameX="-1" frameY="-1" frameWidth="4" frameHeight="4"/>
        <SubTexture name="broken" x="a" y="0" width="2" height="2"/>
        <SubTexture name="outside" x="3" y="3" width="5" height="5"/>
    </TextureAtlas>)";
    // Three of the five entries survive. "broken" has an x that is no number, and "outside" would
    // reach from 3 to 8 in a picture only 4 wide. The names come back sorted, not in the order of
    // the XML, where green stands before blue.
    TextureAtlas atlas(quadrants(), xml);
    EXPECT_EQ(atlas.getNames(), QStringList({ "blue", "green", "padded" }));
    EXPECT_EQ(atlas.getTexture("broken"), nullptr);

    auto whole = std::make_shared<Image>(atlas.texture());
    auto green = std::make_shared<Image>(atlas.getTexture("green"));
    auto padded = std::make_shared<Image>(atlas.getTexture("padded"));
    for (const auto& img : { whole, green, padded }) {
        // Without smoothing each texel becomes a plain 10 x 10 block at scale 10, so the colours
        // can be compared exactly.
        img->setSmoothing(TextureSmoothing::None);
        img->setScale(10);
        stage()->addChild(img);
    }
    green->setPosition(100, 0);
    padded->setPosition(200, 0);
    // The region is 2 wide, but its frame is 4 wide, and 4 * 10 = 40. The frame offset of -1 moves
    // the white square one texel in, so it covers x 210 to 230 and y 10 to 30 on the stage.
    EXPECT_DOUBLE_EQ(padded->width(), 40) << "a trimmed texture keeps its frame size";
    screen.render();
    saveAs("images");
    EXPECT_EQ(screen.pixel(5, 5), QColor(Qt::red));
    EXPECT_EQ(screen.pixel(35, 5), QColor(Qt::green));
    EXPECT_EQ(screen.pixel(5, 35), QColor(Qt::blue));
    EXPECT_EQ(screen.pixel(35, 35), QColor(Qt::white));
    EXPECT_EQ(screen.pixel(105, 5), QColor(Qt::green));
    EXPECT_EQ(screen.pixel(115, 15), QColor(Qt::green));
    // The green region ends at x 120. Background here shows that the image is as wide as its
    // region and not as the whole atlas.
    EXPECT_EQ(screen.pixel(125, 5), QColor(0xF2F2F2));
    EXPECT_EQ(screen.pixel(205, 5), QColor(0xF2F2F2)) << "the frame's padding is empty";
    EXPECT_EQ(screen.pixel(215, 15), QColor(Qt::white));
}

TEST_F(Render, RestoredRootPicturesShowInEveryTextureOfThem)
{
    const QString path = QDir(test::testOutputDir().isEmpty() ? QDir::tempPath() : test::testOutputDir())
                             .filePath("display-restore-source.png");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path));
    auto texture = Texture::fromFile(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(Texture::fromFile(path + ".missing"), nullptr);
    // The image shows a part of the texture, not the root itself, so what happens to the root's
    // picture has to reach it through the texture they share.
    auto sub = Texture::fromTexture(texture, QRectF(2, 2, 2, 2));
    auto image = std::make_shared<Image>(sub);
    image->setScale(10);
    stage()->addChild(image);
    // The context is lost: the picture is gone, then the hook brings it back from its file.
    texture->root()->setImage(QImage());
    screen.render();
    EXPECT_EQ(screen.pixel(5, 5), QColor(0xF2F2F2));
    // The file now holds blue, which tells a picture read again from disk apart from a red one
    // kept in memory.
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(path));
    texture->root()->restore();
    screen.render();
    EXPECT_EQ(screen.pixel(5, 5), QColor(Qt::blue));
}

TEST_F(Render, TintAndColourMultiplier)
{
    auto texture = Texture::fromColor(20, 20, QColor(0xFFFFFF));
    auto pressed = std::make_shared<Image>(texture);
    auto fading = std::make_shared<Image>(framed());
    stage()->addChild(pressed);
    stage()->addChild(fading);
    // The colour multiplies the texture. On white it gives 0x773BAA itself, and 0xFFFFFF further
    // down leaves the texture as it is.
    pressed->setColor(0x773BAA);
    fading->setPosition(100, 0);
    fading->setTintColor(0xF2F2F2);
    // The tint mixes towards its colour by the amount: at 0.5 black becomes 242 / 2 = 121 (0x79)
    // and white (255 + 242) / 2 = 248.5, near 0xF8. At 1 the frame and the centre are both the
    // tint colour, and at 0 the picture has its own colours back.
    fading->setTintAmount(0.5);
    screen.render();
    saveAs("tint");
    EXPECT_TRUE(colorNear(screen.pixel(10, 10), QColor(0x773BAA), 1));
    EXPECT_TRUE(colorNear(screen.pixel(101, 1), QColor(0x79, 0x79, 0x79), 2)) << "black half-way to 0xF2F2F2";
    EXPECT_TRUE(colorNear(screen.pixel(115, 15), QColor(0xF8, 0xF8, 0xF8), 2));
    fading->setTintAmount(1);
    screen.render();
    EXPECT_TRUE(colorNear(screen.pixel(101, 1), QColor(0xF2F2F2), 1));
    EXPECT_TRUE(colorNear(screen.pixel(115, 15), QColor(0xF2F2F2), 1));
    fading->setTintAmount(0);
    pressed->setColor(0xFFFFFF);
    screen.render();
    EXPECT_EQ(screen.pixel(101, 1), QColor(Qt::black));
    EXPECT_EQ(screen.pixel(10, 10), QColor(Qt::white));
}

TEST_F(Render, NineSliceKeepsCornersAndStretchesTheRest)
{
    // The rectangle is the part that stretches, the white centre of the 30 x 30 picture. What lies
    // around it is the 10-pixel frame.
    auto nine = std::make_shared<Scale9Image>(Scale9Textures { framed(), QRectF(10, 10, 10, 10) });
    nine->setSmoothing(TextureSmoothing::None);
    nine->setSize(200, 100);
    nine->setPosition(50, 50);
    stage()->addChild(nine);
    EXPECT_DOUBLE_EQ(nine->width(), 200);
    // Setting the size lays the slices out again and leaves the scale at 1; a scale would also
    // have thickened the frame.
    EXPECT_DOUBLE_EQ(nine->scaleX(), 1);
    screen.render();
    saveAs("nine-slice");
    // The frame stays 10 pixels on every side; the centre is white.
    EXPECT_EQ(screen.pixel(55, 55), QColor(Qt::black));
    EXPECT_EQ(screen.pixel(59, 100), QColor(Qt::black));
    EXPECT_EQ(screen.pixel(61, 100), QColor(Qt::white));
    EXPECT_EQ(screen.pixel(150, 55), QColor(Qt::black));
    EXPECT_EQ(screen.pixel(150, 61), QColor(Qt::white));
    // The image spans x 50 to 250, so the right frame begins at 240, with 238 before it and 241 in
    // it. Downwards it ends at 150 and the bottom frame begins at 140.
    EXPECT_EQ(screen.pixel(238, 100), QColor(Qt::white));
    EXPECT_EQ(screen.pixel(241, 100), QColor(Qt::black));
    EXPECT_EQ(screen.pixel(150, 141), QColor(Qt::black));
    EXPECT_EQ(screen.pixel(252, 100), QColor(0xF2F2F2));
}

// Smoothly drawn at a fractional place and size, as a control sized in percent is, the slices
// still meet: no seam of background shows through the frame between two of them.
TEST_F(Render, SmoothNineSliceAtAFractionalPlaceLeavesNoSeam)
{
    auto nine = std::make_shared<Scale9Image>(Scale9Textures { framed(), QRectF(10, 10, 10, 10) });
    nine->setSmoothing(TextureSmoothing::Bilinear);
    nine->setSize(301.3, 80.6);
    nine->setPosition(20.4, 40.45);
    stage()->addChild(nine);
    screen.render();
    saveAs("nine-slice-fractional");
    // These rows run through the middle of the frame. The image covers y 40.45 to 121.05, so its
    // top frame ends at 50.45 and its bottom frame begins at 111.05.
    const int top = 45;
    const int bottom = 116;
    // The range starts and stops a little inside the outer edges at 20.4 and 321.7, where
    // smoothing mixes in background by right. It crosses the joints at 30.4 and 311.7, where a
    // seam would show. The tolerance of 40 allows for some blending, while plain background is 242
    // away from black.
    for (int x = 22; x < 320; ++x) {
        ASSERT_TRUE(colorNear(screen.pixel(x, top), QColor(Qt::black), 40)) << "a seam in the top edge at x " << x;
        ASSERT_TRUE(colorNear(screen.pixel(x, bottom), QColor(Qt::black), 40)) << "a seam in the bottom edge at x " << x;
    }
    // Column 316 lies in the right frame, x 311.7 to 321.7, and the walk down it crosses the
    // joints at y 50.45 and 111.05.
    for (int y = 42; y < 119; ++y)
        ASSERT_TRUE(colorNear(screen.pixel(316, y), QColor(Qt::black), 40)) << "a seam in the right edge at y " << y;
}

TEST_F(Render, ThreeSliceStretchesTheMiddleAndScalesCapsWithHeight)
{
    // 30 x 10: black caps of 10, a white middle of 10.
    auto strip = Texture::fromDrawing(30, 10, [](QPainter& p) {
        p.fillRect(0, 0, 30, 10, Qt::black);
        p.fillRect(10, 0, 10, 10, Qt::white);
    });
    auto three = std::make_shared<Scale3Image>(Scale3Textures { strip, 10, 10 });
    three->setSmoothing(TextureSmoothing::None);
    // The height of 20 is twice the strip's 10, which doubles the caps to 20. They take x 50 to 70
    // and 330 to 350, and the white middle fills the 260 between.
    three->setSize(300, 20);
    three->setPosition(50, 50);
    stage()->addChild(three);
    screen.render();
    saveAs("three-slice");
    // Caps are 20 wide at twice the height.
    EXPECT_EQ(screen.pixel(69, 60), QColor(Qt::black));
    EXPECT_EQ(screen.pixel(71, 60), QColor(Qt::white));
    EXPECT_EQ(screen.pixel(200, 60), QColor(Qt::white));
    EXPECT_EQ(screen.pixel(328, 60), QColor(Qt::white));
    EXPECT_EQ(screen.pixel(331, 60), QColor(Qt::black));
    EXPECT_EQ(screen.pixel(351, 60), QColor(0xF2F2F2));
}

TEST_F(Render, CachedPicturePaintsOnceUntilInvalidated)
{
    int paints = 0;
    auto label = std::make_shared<CachedPicture>(
        [&](QPainter& p, const QSizeF& size) {
            ++paints;
            p.fillRect(QRectF(QPointF(0, 0), size), QColor(0x189EB0));
            p.setPen(Qt::white);
            p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, QStringLiteral("Buy now"));
        },
        QSizeF(120, 40));
    stage()->addChild(label);
    label->setPosition(20, 20);
    screen.render();
    // Only the position changes here. The count of 1 after two renders shows that the second one
    // used the picture painted by the first.
    label->setX(30);
    screen.render();
    EXPECT_EQ(paints, 1) << "moving does not repaint";
    label->invalidate();
    // Invalidating must also mark the stage, or a caller that skips frames without changes would
    // keep showing the old picture.
    EXPECT_TRUE(stage()->requiresRedraw());
    screen.render();
    EXPECT_EQ(paints, 2);
    saveAs("cached-picture");
    // This is the local point (2, 2) of the label, now at (30, 20): a corner well away from the
    // centred text.
    EXPECT_EQ(screen.pixel(32, 22), QColor(0x189EB0));
}

TEST_F(Render, ShapesAndTransparentStages)
{
    auto dots = std::make_shared<Shape>();
    // The centres are 15 apart and the radius is 5, which leaves a gap of 5 between dots. On the
    // stage the first dot ends at x 120 and the second begins at 125, so x 122 is background.
    for (int n = 1; n <= 7; ++n)
        dots->drawCircle(15 * n, 5, 5, 0xFFFFFF);
    stage()->addChild(dots);
    dots->setPosition(100, 100);
    stage()->setColor(Qt::black);
    screen.render();
    saveAs("shapes");
    EXPECT_EQ(screen.pixel(115, 105), QColor(Qt::white));
    EXPECT_EQ(screen.pixel(122, 105), QColor(Qt::black));
    // The bounds enclose the dots and do not begin at the shape's origin: locally x runs from 15 -
    // 5 = 10 to 105 + 5 = 110, and the position adds 100.
    EXPECT_EQ(dots->getBounds(stage().get()), QRectF(110, 100, 100, 10));
}
