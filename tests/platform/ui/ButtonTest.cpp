/*
 * Drives buttons with simulated touches on an offscreen stage and reads back their state, skin,
 * pixels and event counts. The fixture puts one skinned button in the middle of a 400 x 400 stage,
 * and its listener counts triggers for the whole test. State and counts are read straight after a
 * touch, but a render comes before a changed skin is checked. The last two tests build their own
 * objects: a toggle on a smaller stage, and a button laid out by validate() without any stage.
 */
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"
#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::ui::Button;
using platform::ui::ToggleButton;

namespace {

class ButtonTest : public ::testing::Test {
protected:
    // Must stay above touch: members are initialised in order of declaration, and the driver is
    // built from this stage.
    test::OffscreenStage screen { 400, 400 };
    test::TouchDriver touch { screen.stage() };
    // Both skins are 10 x 10, far smaller than the button, so a width of 100 later can only come
    // from stretching.
    std::shared_ptr<display::Quad> up = std::make_shared<display::Quad>(10, 10, 0x0000FF);
    std::shared_ptr<display::Quad> down = std::make_shared<display::Quad>(10, 10, 0xFF0000);
    std::shared_ptr<Button> button = std::make_shared<Button>();
    int triggered = 0;

    void SetUp() override
    {
        button->setUpSkin(up);
        button->setDownSkin(down);
        button->setSize(100, 50);
        button->setPosition(150, 175);
        // Larger than the 100 x 50 size, so the touch area spans 100..300 x 125..275 on the stage.
        button->setMinTouchWidth(200);
        button->setMinTouchHeight(150);
        button->addEventListener(display::Event::TRIGGERED, [this](const mvc::EventPtr&) { ++triggered; });
        screen.stage()->addChild(button);
        screen.render();
    }
};

TEST_F(ButtonTest, SkinFollowsTheStateAndStretchesToTheButton)
{
    EXPECT_EQ(button->currentSkin(), up);
    EXPECT_DOUBLE_EQ(up->width(), 100);
    EXPECT_TRUE(test::colorNear(screen.pixel(200, 200), QColor(0x0000FF)));
    touch.began(0, { 200, 200 });
    screen.render();
    EXPECT_EQ(button->currentState(), Button::STATE_DOWN);
    EXPECT_TRUE(test::colorNear(screen.pixel(200, 200), QColor(0xFF0000)));
    touch.ended(0, { 200, 200 });
    screen.render();
    EXPECT_EQ(button->currentSkin(), up);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, DisabledButtonKeepsItsUpSkinAndIgnoresTouches)
{
    button->setIsEnabled(false);
    screen.render();
    EXPECT_EQ(button->currentSkin(), up);
    touch.tap({ 200, 200 });
    EXPECT_EQ(triggered, 0);
}

TEST_F(ButtonTest, TouchAreaReachesBeyondTheBounds)
{
    // 150..250 x 175..225 visible; the touch area is 200 x 150 around the centre.
    touch.tap({ 110, 200 });
    EXPECT_EQ(triggered, 1);
    touch.tap({ 200, 130 });
    EXPECT_EQ(triggered, 2);
    // 90 is 10 px left of the area and 120, in the next tap, is 5 px above it, so the count stays
    // at 2.
    touch.tap({ 90, 200 });
    touch.tap({ 200, 120 });
    EXPECT_EQ(triggered, 2);
}

TEST_F(ButtonTest, TriggersOnlyForATouchThatBeginsAndEndsOnIt)
{
    struct Case {
        QPointF begin;
        QPointF end;
        bool triggers;
    };
    // (380, 380) lies outside the enlarged touch area too, not just outside the visible button.
    const Case cases[] = {
        { { 200, 200 }, { 210, 205 }, true },  // inside to inside
        { { 200, 200 }, { 380, 380 }, false }, // dragged off
        { { 380, 380 }, { 200, 200 }, false }, // began elsewhere
    };
    for (const Case& c : cases) {
        // The counter runs on across the cases, so each one is judged by its difference.
        const int before = triggered;
        touch.began(0, c.begin);
        touch.moved(0, c.end);
        touch.ended(0, c.end);
        EXPECT_EQ(triggered - before, c.triggers ? 1 : 0) << c.begin.x() << "," << c.end.x();
    }
    // Dragged off and back on again still counts.
    touch.began(0, { 200, 200 });
    touch.moved(0, { 380, 380 });
    EXPECT_EQ(button->currentState(), Button::STATE_UP);
    touch.moved(0, { 200, 200 });
    EXPECT_EQ(button->currentState(), Button::STATE_DOWN);
    touch.ended(0, { 200, 200 });
    // One trigger from the first case in the table and one from this drag.
    EXPECT_EQ(triggered, 2);
}

TEST(ToggleButton, ChangeFollowsATapAndASet)
{
    test::OffscreenStage screen(300, 300);
    test::TouchDriver touch(screen.stage());
    auto toggle = std::make_shared<ToggleButton>();
    auto normal = std::make_shared<display::Quad>(40, 40, 0x00FF00);
    auto selected = std::make_shared<display::Quad>(40, 40, 0xFF00FF);
    toggle->setUpSkin(normal);
    toggle->setSelectedUpSkin(selected);
    int changes = 0;
    toggle->addEventListener(display::Event::CHANGE, [&](const mvc::EventPtr&) { ++changes; });
    screen.stage()->addChild(toggle);
    screen.render();
    EXPECT_EQ(toggle->currentSkin(), normal);

    // The toggle was given no size or position; this is the middle of its 40 x 40 skin at the
    // stage's origin.
    touch.tap({ 20, 20 });
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_EQ(changes, 1);
    screen.render();
    EXPECT_EQ(toggle->currentSkin(), selected);

    toggle->setIsSelected(false);
    EXPECT_EQ(changes, 2);
    // Setting the value it already has sends no second CHANGE, so the count stays at 2.
    toggle->setIsSelected(false);
    EXPECT_EQ(changes, 2);
    screen.render();
    EXPECT_EQ(toggle->currentSkin(), normal);
}

TEST(ButtonContent, IconAndLabelArePlacedByPositionAndPadding)
{
    auto button = std::make_shared<Button>();
    auto icon = std::make_shared<display::Quad>(20, 30);
    button->setDefaultIcon(icon);
    button->setPadding(5);
    button->setGap(4);
    button->setLabel(QStringLiteral("Buy"));
    button->validate();
    // The text's width depends on the font, so it is measured rather than written as a number.
    const double labelW = button->labelTextRenderer()->width();
    EXPECT_DOUBLE_EQ(button->width(), 5 + 20 + 4 + labelW + 5);
    EXPECT_DOUBLE_EQ(icon->x(), 5);
    // Left padding 5, icon 20 and gap 4 make 29.
    EXPECT_DOUBLE_EQ(button->labelTextRenderer()->x(), 29);

    button->setIconPosition(Button::IconPosition::Top);
    button->validate();
    EXPECT_DOUBLE_EQ(button->labelTextRenderer()->y(), 5 + 30 + 4);
}

} // namespace
