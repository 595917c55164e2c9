/*
 * Checks which object a point on the stage belongs to. Each case builds a fresh Scene, changes it
 * through its setup function and compares the object that the stage finds with the one named in
 * the table. A last test covers the order of overlapping children.
 */
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::display;

namespace {

// A stage with a panel (at 100,100) holding a 100 x 100 button quad at (50, 50) of the panel.
struct Scene {
    // With both offsets added the button covers 150 to 250 on the stage in each direction, which
    // the points in the table rely on.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 800);
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(100, 100, 0xFF0000);
    Scene()
    {
        stage->addChild(panel);
        panel->addChild(button);
        panel->setPosition(100, 100);
        button->setPosition(50, 50);
    }
};

// The setup runs on a Scene made for that case alone, so changes do not carry over. The point is
// in stage coordinates.
struct HitCase {
    const char* name;
    std::function<void(Scene&)> setup;
    QPointF point;
    // Which object is hit: "button", "panel", "stage", "cover" or "none".
    const char* expected;
};

class HitTestRules : public ::testing::TestWithParam<HitCase> { };

} // namespace

TEST_P(HitTestRules, PicksTheRightObject)
{
    const auto& c = GetParam();
    Scene s;
    std::shared_ptr<Quad> cover;
    // A name that begins with "cover" adds a quad over the whole stage. It has to be there before
    // the setup runs, because one setup reaches it as the stage's last child.
    if (std::string(c.name).rfind("cover", 0) == 0) {
        cover = std::make_shared<Quad>(800, 800, 0);
        s.stage->addChild(cover);
    }
    c.setup(s);
    DisplayObject* hit = s.stage->hitTest(c.point);
    // Made a string so that the comparisons below look at the text and not at the addresses of
    // literals.
    const std::string expected = c.expected;
    if (expected == "button")
        EXPECT_EQ(hit, s.button.get());
    else if (expected == "panel")
        EXPECT_EQ(hit, s.panel.get());
    else if (expected == "stage")
        EXPECT_EQ(hit, s.stage.get());
    else if (expected == "cover")
        EXPECT_EQ(hit, cover.get());
    else
        EXPECT_EQ(hit, nullptr);
}

// The clip covers 100 to 200 on the stage, so (160, 160) reaches the button, while (200, 200) lies
// on the far edge and counts as outside. Turned by 90 degrees about its corner at (150, 150), the
// button covers 50 to 150 across, which is why (130, 200) hits and (200, 200) misses. The panel is
// found itself only when it has a hit area of its own; otherwise the point falls through to the
// stage.
INSTANTIATE_TEST_SUITE_P(Display, HitTestRules,
    ::testing::Values(HitCase { "inside", [](Scene&) {}, { 200, 200 }, "button" },
        HitCase { "outside_hits_the_stage", [](Scene&) {}, { 20, 20 }, "stage" },
        HitCase { "off_the_stage", [](Scene&) {}, { 900, 20 }, "none" },
        HitCase { "alpha_zero_still_hits", [](Scene& s) { s.button->setAlpha(0); }, { 200, 200 }, "button" },
        HitCase {
            "invisible_is_skipped", [](Scene& s) { s.button->setVisible(false); }, { 200, 200 }, "stage" },
        HitCase { "not_touchable_is_skipped", [](Scene& s) { s.button->setTouchable(false); }, { 200, 200 },
            "stage" },
        HitCase { "invisible_parent_hides_children", [](Scene& s) { s.panel->setVisible(false); },
            { 200, 200 }, "stage" },
        HitCase { "untouchable_parent_hides_children", [](Scene& s) { s.panel->setTouchable(false); },
            { 200, 200 }, "stage" },
        HitCase { "clip_limits_hits", [](Scene& s) { s.panel->setClipRect(QRectF(0, 0, 100, 100)); },
            { 200, 200 }, "stage" },
        HitCase { "inside_the_clip", [](Scene& s) { s.panel->setClipRect(QRectF(0, 0, 100, 100)); },
            { 160, 160 }, "button" },
        HitCase { "enlarged_hit_area", [](Scene& s) { s.button->setHitArea(QRectF(-50, -50, 200, 200)); },
            { 110, 110 }, "button" },
        HitCase { "container_hit_area", [](Scene& s) { s.panel->setHitArea(QRectF(0, 0, 300, 300)); },
            { 110, 110 }, "panel" },
        HitCase { "rotated", [](Scene& s) { s.button->setRotation(90); }, { 130, 200 }, "button" },
        HitCase { "rotated_away", [](Scene& s) { s.button->setRotation(90); }, { 200, 200 }, "stage" },
        HitCase { "cover_on_top_blocks", [](Scene&) {}, { 200, 200 }, "cover" },
        HitCase { "cover_hidden_lets_through", [](Scene& s) { s.stage->getChildAt(-1)->setVisible(false); },
            { 200, 200 }, "button" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayHitTest, TopmostChildWins)
{
    Scene s;
    auto over = std::make_shared<Quad>(20, 20);
    s.panel->addChild(over);
    // The small quad covers 160 to 180 on the stage, so the tested point lies in both children and
    // their order alone decides.
    over->setPosition(60, 60);
    EXPECT_EQ(s.stage->hitTest({ 170, 170 }), over.get());
    s.panel->setChildIndex(over, 0);
    EXPECT_EQ(s.stage->hitTest({ 170, 170 }), s.button.get());
}
