/*
 * Tests screen navigation, pop-ups and anchored layout where they depend on time, touches or the
 * order of children. The shared fixture replaces the global animator with one on a manual clock,
 * so a slide or tween moves only when a test advances the clock, and intermediate positions can be
 * checked exactly. It also clears the pop-ups and puts the old animator back, because both are
 * reached through static calls and would otherwise carry over into the next test.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Alert.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/StackScreenNavigator.h"
#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

// A screen that reports its disposal through a counter shared by the screens of one test, so the
// test can tell how many the navigator has let go.
class Screen : public LayoutGroup {
public:
    explicit Screen(int* disposed)
        : _disposed(disposed)
    {
    }
    void dispose() override
    {
        // Asked before the base class runs, so a first dispose counts once and a repeated one adds
        // nothing.
        if (!isDisposed())
            ++*_disposed;
        LayoutGroup::dispose();
    }

private:
    int* _disposed;
};

// Every test here runs its animations on a manual clock.
class ManualTime : public ::testing::Test {
protected:
    // setShared hands back the animator it replaces, which is kept for TearDown.
    void SetUp() override { previous = animation::Animator::setShared(std::make_shared<animation::Animator>(clock)); }
    void TearDown() override
    {
        // Some tests end with a pop-up still open. It goes while the stage and the manual animator
        // still exist, since the fixture's members are destroyed only after TearDown.
        PopUpManager::removeAllPopUps(true);
        animation::Animator::setShared(previous);
    }
    std::shared_ptr<animation::ManualClock> clock = std::make_shared<animation::ManualClock>();
    std::shared_ptr<animation::Animator> previous;
    test::OffscreenStage screen { 400, 600 };
    test::TouchDriver touch { screen.stage() };
};

using NavigatorTest = ManualTime;

TEST_F(NavigatorTest, PushMakesAFreshScreenAndDisposesTheCoveredOneWhenTheSlideEnds)
{
    auto navigator = std::make_shared<StackScreenNavigator>();
    navigator->setSize(400, 600);
    int made = 0;
    int disposed = 0;
    // The factory runs once for the root and once for each push, even when the ID pushed is the
    // one already showing; made counts those runs.
    navigator->addScreen(QStringLiteral("Home"), { [&] { ++made; return std::make_shared<Screen>(&disposed); },
                                                     StackScreenNavigator::slideLeftTransition(0.25), {} });
    screen.stage()->addChild(navigator);
    navigator->setRootScreenID(QStringLiteral("Home"));
    auto first = navigator->activeScreen();
    EXPECT_EQ(made, 1);

    auto second = navigator->pushScreen(QStringLiteral("Home"));
    EXPECT_EQ(made, 2);
    EXPECT_NE(first, second);
    EXPECT_TRUE(navigator->isTransitionActive());
    EXPECT_DOUBLE_EQ(second->x(), 400); // comes in from the right
    // Half of the 0.25 s slide. Only bounds are checked, not a midpoint of 200, so the test does
    // not depend on the easing curve.
    clock->advance(125);
    EXPECT_GT(second->x(), 0);
    EXPECT_LT(second->x(), 400);
    EXPECT_LT(first->x(), 0);
    // The covered screen is still sliding out, so it has to stay a child and undisposed until the
    // transition ends.
    EXPECT_EQ(first->parent(), navigator.get());
    EXPECT_EQ(disposed, 0);

    // 125 + 200 = 325 ms, past the 250 ms slide, so the end of the transition has run.
    clock->advance(200);
    EXPECT_FALSE(navigator->isTransitionActive());
    EXPECT_DOUBLE_EQ(second->x(), 0);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(navigator->numChildren(), 1);
}

TEST_F(NavigatorTest, PushDuringASlideLeavesOnlyTheNewestScreen)
{
    auto navigator = std::make_shared<StackScreenNavigator>();
    navigator->setSize(400, 600);
    int disposed = 0;
    navigator->addScreen(QStringLiteral("A"), { [&] { return std::make_shared<Screen>(&disposed); },
                                                  StackScreenNavigator::slideRightTransition(0.25), {} });
    screen.stage()->addChild(navigator);
    navigator->setRootScreenID(QStringLiteral("A"));
    navigator->pushScreen(QStringLiteral("A"));
    clock->advance(100);
    // Comes 100 ms into a 250 ms slide, while the root and the first pushed screen are both still
    // involved.
    auto last = navigator->pushScreen(QStringLiteral("A"));
    clock->advance(1000);
    EXPECT_EQ(navigator->numChildren(), 1);
    EXPECT_EQ(navigator->activeScreen(), last);
    // Three screens were made, the root and two pushes; all but the newest are disposed, each
    // counted once.
    EXPECT_EQ(disposed, 2);
}

using PopUpTest = ManualTime;

TEST_F(PopUpTest, ModalPopUpAndItsOverlayLeaveTogether)
{
    PopUpManager::setRoot(screen.stage());
    struct Case {
        const char* how;
        std::function<void(const display::DisplayObjectPtr&)> leave;
    };
    // Three ways out, two of which bypass the manager: it must notice that the pop-up left its
    // parent or was disposed, and take the overlay away as well.
    const Case cases[] = {
        { "removePopUp", [](const display::DisplayObjectPtr& p) { PopUpManager::removePopUp(p); } },
        { "removeFromParent", [](const display::DisplayObjectPtr& p) { p->removeFromParent(); } },
        { "dispose in place", [](const display::DisplayObjectPtr& p) { p->dispose(); } },
    };
    for (const Case& c : cases) {
        auto popUp = std::make_shared<display::Quad>(100, 50, 0xFF0000);
        PopUpManager::addPopUp(popUp, true, true, [] { return std::make_shared<display::Quad>(10, 10, 0x000000); });
        // Held here because the manager forgets the overlay once the pop-up leaves, and its parent
        // is checked after that.
        auto overlay = PopUpManager::overlayFor(popUp.get());
        ASSERT_TRUE(overlay) << c.how;
        EXPECT_DOUBLE_EQ(overlay->width(), 400) << c.how; // stretched over the stage
        // (400 - 100) / 2 = 150 across, and (600 - 50) / 2 = 275 down.
        EXPECT_DOUBLE_EQ(popUp->x(), 150) << c.how;      // centred
        EXPECT_DOUBLE_EQ(popUp->y(), 275) << c.how;
        c.leave(popUp);
        EXPECT_EQ(PopUpManager::popUpCount(), 0) << c.how;
        EXPECT_EQ(overlay->parent(), nullptr) << c.how;
    }
    EXPECT_EQ(screen.stage()->numChildren(), 0);
}

TEST_F(PopUpTest, OverlayTakesTheTouchesBelowIt)
{
    PopUpManager::setRoot(screen.stage());
    // Covers the whole stage, so the point tested below would hit this quad if nothing lay above
    // it.
    auto below = std::make_shared<display::Quad>(400, 600, 0x00FF00);
    screen.stage()->addChild(below);
    PopUpManager::addPopUp(std::make_shared<display::Quad>(10, 10));
    EXPECT_NE(screen.stage()->hitTest({ 5, 5 }), below.get());
}

TEST_F(PopUpTest, AlertClosesOnItsButton)
{
    PopUpManager::setRoot(screen.stage());
    auto alert = Alert::show(QStringLiteral("Your order has been placed"), QStringLiteral("Thanks"));
    // Starts at a value other than the expected index 0, so a CLOSE that never arrives fails the
    // check.
    int closedWith = -2;
    alert->addEventListener<AlertCloseEvent>(display::Event::CLOSE,
        [&](const std::shared_ptr<AlertCloseEvent>& e) { closedWith = e->buttonIndex; });
    // Lays the alert out first; the button's size and place are needed to work out where to tap.
    screen.render();
    EXPECT_TRUE(PopUpManager::isPopUp(alert.get()));
    EXPECT_TRUE(alert->header()->visible());
    // No buttons were passed to show(), so the alert supplies a single one itself.
    ASSERT_EQ(alert->buttons().size(), 1u);
    auto ok = alert->buttons()[0];
    // The button sits inside nested parents, so its centre is converted to stage coordinates for
    // the touch driver.
    const QPointF centre = ok->localToGlobal(QPointF(ok->width() / 2, ok->height() / 2));
    touch.tap(centre);
    EXPECT_EQ(closedWith, 0);
    EXPECT_FALSE(PopUpManager::isPopUp(alert.get()));
    EXPECT_EQ(screen.stage()->numChildren(), 0);

    auto untitled = Alert::show(QStringLiteral("No title"));
    untitled->validate();
    EXPECT_FALSE(untitled->header()->visible());
}

using AnchorTest = ManualTime;

TEST_F(AnchorTest, FollowsASiblingWhoseScaleIsTweened)
{
    auto group = std::make_shared<LayoutGroup>();
    group->setLayout(std::make_shared<AnchorLayout>());
    group->setSize(400, 600);
    auto bar = std::make_shared<LayoutGroup>();
    bar->setSize(400, 100);
    bar->setBackgroundSkin(std::make_shared<display::Quad>(1, 1, 0x0000FF));
    auto barData = std::make_shared<AnchorLayoutData>();
    barData->setTop(0.0);
    bar->setLayoutData(barData);
    auto below = std::make_shared<LayoutGroup>();
    below->setBackgroundSkin(std::make_shared<display::Quad>(1, 1, 0xFF0000));
    auto data = std::make_shared<AnchorLayoutData>();
    data->setTop(0.0);
    data->setBottom(0.0);
    data->setLeft(10.0);
    data->setPercentWidth(50.0);
    // Top is now measured from the lower edge of the bar instead of the group's top, while bottom,
    // left and width still refer to the group.
    data->setTopAnchorDisplayObject(bar);
    below->setLayoutData(data);
    group->addChild(bar);
    group->addChild(below);
    screen.stage()->addChild(group);
    screen.render();
    EXPECT_DOUBLE_EQ(below->y(), 100);
    // 600 high less the bar's 100. The width below is 50 percent of the full 400, with the left
    // offset of 10 not taken off first.
    EXPECT_DOUBLE_EQ(below->height(), 500);
    EXPECT_DOUBLE_EQ(below->x(), 10);
    EXPECT_DOUBLE_EQ(below->width(), 200);

    // Nothing here asks the group for a new layout: the change of the bar's scale alone has to
    // reach it by the next render.
    bar->setScaleY(0);
    animation::Animator::shared().tween(bar, 0.3).to(animation::props::scaleY, 1.0).start();
    clock->advance(150);
    screen.render();
    // The anchor follows the scaled height, so a scale of 0.5 would put the top at 50. Comparing
    // with the bar's current scale keeps the check free of the easing.
    EXPECT_NEAR(below->y(), 100 * bar->scaleY(), 1e-9);
    EXPECT_GT(below->y(), 0);
    EXPECT_LT(below->y(), 100);
    // 150 + 200 = 350 ms, past the 300 ms tween, so the bar is back at full height.
    clock->advance(200);
    screen.render();
    EXPECT_DOUBLE_EQ(below->y(), 100);
    // (50, 120) lies inside the lower group, which covers 10..210 across and starts at 100.
    EXPECT_TRUE(test::colorNear(screen.pixel(50, 120), QColor(0xFF0000)));
}

// Two items anchored to each other cannot both wait for the other: they are placed in the order
// of the children, whatever the order of their addresses.
TEST_F(AnchorTest, ItemsAnchoredInALoopArePlacedInChildOrder)
{
    auto a = std::make_shared<LayoutGroup>();
    auto b = std::make_shared<LayoutGroup>();
    // The child that comes first has the higher address, so address order would swap them.
    auto first = a.get() > b.get() ? a : b;
    auto second = first == a ? b : a;
    // Each item gets the other as its left anchor, which closes the loop.
    for (const auto& [item, other] : { std::pair { first, second }, std::pair { second, first } }) {
        item->setSize(50, 20);
        auto data = std::make_shared<AnchorLayoutData>();
        data->setLeft(10.0);
        data->setLeftAnchorDisplayObject(other);
        item->setLayoutData(data);
    }
    auto group = std::make_shared<LayoutGroup>();
    group->setLayout(std::make_shared<AnchorLayout>());
    group->setSize(400, 100);
    group->addChild(first);
    group->addChild(second);
    group->validate();
    // The first goes 10 past the second as it stood (0..50), the second 10 past the first's new place.
    EXPECT_DOUBLE_EQ(first->x(), 60);
    // 60 + 50 wide + 10. Placed in the opposite order, the two would swap their results: second at
    // 60 and first at 120.
    EXPECT_DOUBLE_EQ(second->x(), 120);
}

} // namespace
