#include "DisplayTestSupport.h"
#include "support/CaseNames.h"

#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>

using namespace platform::display;

namespace {


// A stage drawn as a window draws it: the first frame whole, then each frame inside its damage
// over the last frame's pixels. Each frame is compared with the same scene drawn whole.
struct Screen {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200, QColor(0xF2F2F2));
    QImage kept { 200, 200, QImage::Format_ARGB32_Premultiplied };
    QRegion lastArea;
    CountingQuad* watched = nullptr;
    int watchedInDamage = 0; // how often the watched object was drawn by the frames inside their damage

    // Draws the next frame inside its damage; false when its pixels differ from a whole frame.
    bool frame()
    {
        lastArea = stage->collectDamage();
        const int before = watched ? watched->renders : 0;
        {
            QPainter qp(&kept);
            QPainterBackend backend(qp);
            stage->drawFrame(backend, lastArea);
        }
        if (watched)
            watchedInDamage += watched->renders - before;
        return kept == stage->drawToImage();
    }
};

std::shared_ptr<CountingQuad> quad(double x, double y, double size, quint32 color)
{
    auto q = std::make_shared<CountingQuad>(size, size, color);
    q->setPosition(x, y);
    return q;
}

} // namespace

struct DamageCase {
    const char* name;
    std::function<void(Sprite& list, Quad& moving, Quad& still)> change;
};

class DamageFrames : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageFrames, DrawnInsideTheDamageEqualTheFrameDrawnWhole)
{
    Screen s;
    auto list = std::make_shared<Sprite>();
    list->setClipRect(QRectF(0, 0, 200, 120));
    auto moving = quad(20, 20, 30, 0xAA0000);
    auto still = quad(120, 60, 30, 0x00AA00);
    auto below = quad(10, 150, 40, 0x0000AA); // outside the list: never touched
    list->addChild(moving);
    list->addChild(still);
    s.stage->addChild(list);
    s.stage->addChild(below);
    ASSERT_TRUE(s.frame());
    s.watched = below.get();
    s.watchedInDamage = 0;

    GetParam().change(*list, *moving, *still);
    EXPECT_TRUE(s.frame()) << GetParam().name;
    EXPECT_FALSE(s.lastArea.isEmpty());
    // Nothing more changed: the next frame has nothing to draw.
    EXPECT_FALSE(s.stage->requiresRedraw());
    EXPECT_TRUE(s.stage->collectDamage().isEmpty());
    EXPECT_EQ(s.watchedInDamage, 0) << "an object outside the damage is not walked";
}

INSTANTIATE_TEST_SUITE_P(Display, DamageFrames,
    ::testing::Values(DamageCase { "moved", [](Sprite&, Quad& m, Quad&) { m.setPosition(60, 40); } },
        DamageCase { "recoloured", [](Sprite&, Quad& m, Quad&) { m.setColor(0x112233); } },
        DamageCase { "faded", [](Sprite&, Quad& m, Quad&) { m.setAlpha(0.4); } },
        DamageCase { "hidden", [](Sprite&, Quad& m, Quad&) { m.setVisible(false); } },
        DamageCase { "taken off", [](Sprite& l, Quad& m, Quad&) { l.removeChild(&m); } },
        DamageCase { "added", [](Sprite& l, Quad&, Quad&) { l.addChild(quad(90, 90, 20, 0x777777)); } },
        DamageCase { "brought to the front", [](Sprite& l, Quad&, Quad& st) { l.setChildIndex(st.shared_from_this(), 0); } },
        DamageCase { "scrolled: the list moves under its clip",
            [](Sprite& l, Quad&, Quad&) {
                // Its content moves, its clip with it, and a row below the clip comes into view.
                l.addChild(quad(20, 130, 30, 0x999900));
                l.setY(-40);
            } },
        DamageCase { "grown past its old place", [](Sprite&, Quad& m, Quad&) { m.readjustSize(90, 60); } }),
    [](const auto& info) { return test::caseName(info.index, info.param.name); });

TEST(DamageFrames, ASmallChangeDrawsOnlyItsOwnArea)
{
    Screen s;
    auto spinner = quad(90, 90, 20, 0x333333);
    auto background = quad(0, 0, 200, 0xFFFFFF);
    s.stage->addChild(background);
    s.stage->addChild(spinner);
    ASSERT_TRUE(s.frame());
    for (int step = 1; step <= 5; ++step) {
        spinner->setRotation(step * 30.0);
        ASSERT_TRUE(s.frame()) << "step " << step;
        const QRect box = s.lastArea.boundingRect();
        EXPECT_LT(box.width() * box.height(), 40 * 40) << "step " << step;
    }
    EXPECT_EQ(s.stage->partialFramesDrawn(), 5);
}

TEST(DamageFrames, AStageAtRestDrawsNothing)
{
    Screen s;
    s.stage->addChild(quad(10, 10, 50, 0x123456));
    ASSERT_TRUE(s.frame());
    const int drawn = s.stage->framesDrawn();
    for (int i = 0; i < 120; ++i) {
        EXPECT_FALSE(s.stage->requiresRedraw());
        EXPECT_TRUE(s.stage->collectDamage().isEmpty());
    }
    // A property set to the value it has is no change, also a width reached through a scale
    // that does not divide evenly (a layout setting it on every pass).
    s.stage->getChildAt(0)->setPosition(10, 10);
    s.stage->getChildAt(0)->setAlpha(1);
    EXPECT_FALSE(s.stage->requiresRedraw());
    EXPECT_EQ(s.stage->framesDrawn(), drawn);
    auto scaled = quad(0, 60, 100, 0x654321);
    s.stage->addChild(scaled);
    scaled->setWidth(3.0 / 7);
    scaled->setHeight(1.1);
    ASSERT_TRUE(s.frame());
    const int drawnScaled = s.stage->framesDrawn();
    for (int i = 0; i < 10; ++i) {
        scaled->setWidth(3.0 / 7);
        scaled->setHeight(1.1);
        EXPECT_FALSE(s.stage->requiresRedraw()) << "pass " << i;
    }
    EXPECT_EQ(s.stage->framesDrawn(), drawnScaled);
}

TEST(DamageFrames, MostOfTheStageChangedDrawsItWhole)
{
    Screen s;
    auto big = quad(0, 0, 190, 0x445566);
    s.stage->addChild(big);
    ASSERT_TRUE(s.frame());
    big->setColor(0x665544);
    EXPECT_TRUE(s.frame());
    EXPECT_EQ(s.lastArea, s.stage->wholeStage());
}
