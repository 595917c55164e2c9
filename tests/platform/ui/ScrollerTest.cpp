/*
 * Tests scrolling through a real container, driven by touches and a hand-advanced clock, and then
 * two layout classes on their own. The fixture swaps the shared animator for one on the manual
 * clock, so throws and animations move just when a test advances it, and puts the old one back
 * afterwards. A test drags, lets the container settle, and reads the scroll position and the start
 * and complete counters. The layout tests need no stage: they pass items and bounds in and read
 * the positions written to the items.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TiledLayout.h"
#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setShared hands back the animator it replaces, which is kept for TearDown; otherwise
        // later tests in the process would go on running on this clock.
        previous = animation::Animator::setShared(std::make_shared<animation::Animator>(clock));
        auto layout = std::make_shared<HorizontalLayout>();
        container->setLayout(layout);
        container->setSize(400, 300);
        container->setVerticalScrollPolicy(Scroller::ScrollPolicy::Off);
        // Five items as wide as the view make 2000 px of content, which leaves 2000 - 400 = 1600
        // px to scroll and makes each item one page.
        for (int i = 0; i < 5; ++i)
            container->addChild(std::make_shared<display::Quad>(400, 300, 0x101010 * (i + 1)));
        container->addEventListener(Scroller::SCROLL_START, [this](const mvc::EventPtr&) { ++starts; });
        container->addEventListener(Scroller::SCROLL_COMPLETE, [this](const mvc::EventPtr&) { ++completes; });
        screen.stage()->addChild(container);
        screen.render();
    }
    void TearDown() override { animation::Animator::setShared(previous); }
    void settle()
    {
        // Stops when the container does, or after 600 frames (9.6 s on the manual clock), so a
        // scroll that does not end fails the caller's checks instead of hanging.
        for (int i = 0; i < 600 && container->isScrolling(); ++i)
            clock->advance(16);
    }

    std::shared_ptr<animation::ManualClock> clock = std::make_shared<animation::ManualClock>();
    std::shared_ptr<animation::Animator> previous;
    test::OffscreenStage screen { 400, 300 };
    // Must be declared after the stage it is built from, as members are initialised in order of
    // declaration. The second argument is the time between touch steps in seconds.
    test::TouchDriver touch { screen.stage(), 0.016 };
    std::shared_ptr<ScrollContainer> container = std::make_shared<ScrollContainer>();
    int starts = 0;
    int completes = 0;
};

TEST_F(ScrollerTest, ContentSizeGivesTheScrollRange)
{
    EXPECT_DOUBLE_EQ(container->maxHorizontalScrollPosition(), 1600);
    EXPECT_DOUBLE_EQ(container->maxVerticalScrollPosition(), 0);
}

TEST_F(ScrollerTest, ThrowDeceleratesAndComesToRest)
{
    container->setDecelerationRate(0.99);
    container->setElasticity(0);
    touch.drag({ 300, 150 }, { 200, 150 }, 5); // 20 px a step of 16 ms: 1.25 px/ms
    EXPECT_EQ(starts, 1);
    const double released = container->horizontalScrollPosition();
    clock->advance(16);
    const double afterOne = container->horizontalScrollPosition() - released;
    clock->advance(16);
    const double afterTwo = container->horizontalScrollPosition() - released - afterOne;
    // Each frame covers less than the one before, by the rate per millisecond.
    EXPECT_GT(afterOne, 0);
    // 0.99^16 is about 0.851, so the second frame covers some 85% of the first.
    EXPECT_NEAR(afterTwo / afterOne, std::pow(0.99, 16), 1e-6);
    settle();
    EXPECT_FALSE(container->isScrolling());
    EXPECT_EQ(completes, 1);
    EXPECT_GT(container->horizontalScrollPosition(), released + 50);
}

TEST_F(ScrollerTest, SnapsToPagesAndReportsThePageIndex)
{
    container->setSnapToPages(true);
    touch.drag({ 300, 150 }, { 200, 150 }, 5);
    settle();
    // The drag alone covers a quarter of a page; the speed at release is what carries it on to
    // page 1.
    EXPECT_DOUBLE_EQ(container->horizontalScrollPosition(), 400);
    EXPECT_EQ(container->horizontalPageIndex(), 1);

    container->scrollToPageIndex(3, 0);
    // No duration is given, so the jump to 3 * 400 is complete without advancing the clock.
    EXPECT_DOUBLE_EQ(container->horizontalScrollPosition(), 1200);
    container->scrollToPosition(0, 0, 1.0);
    EXPECT_TRUE(container->isScrolling());
    clock->advance(500);
    container->stopScrolling();
    const double stopped = container->horizontalScrollPosition();
    // Together with the first 500 ms this passes the one-second duration, so an animation that was
    // still alive would show up as a changed position.
    clock->advance(600);
    EXPECT_DOUBLE_EQ(container->horizontalScrollPosition(), stopped);
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 1200);
}

// A page asked for while the view is still narrow (before its owner gave it its size) is the page
// it shows once it has its size; a paged view that is resized stays on its page.
TEST_F(ScrollerTest, APagedViewKeepsItsPageWhenItsSizeChanges)
{
    container->setSnapToPages(true);
    // At this width page 2 starts at 200 px. The pixel position has to be recomputed on each
    // resize, to 2 * 400 = 800 and then 2 * 200 = 400, or the view would land on another page.
    container->setSize(100, 300);
    screen.render();
    container->scrollToPageIndex(2, 0, 0);
    container->setSize(400, 300);
    screen.render();
    EXPECT_EQ(container->horizontalPageIndex(), 2);
    EXPECT_DOUBLE_EQ(container->horizontalScrollPosition(), 800);
    container->setSize(200, 300);
    screen.render();
    EXPECT_EQ(container->horizontalPageIndex(), 2);
    EXPECT_DOUBLE_EQ(container->horizontalScrollPosition(), 400);
}

TEST_F(ScrollerTest, PolicyOffStopsTouchScrolling)
{
    container->setHorizontalScrollPolicy(Scroller::ScrollPolicy::Off);
    touch.drag({ 300, 150 }, { 100, 150 }, 5);
    EXPECT_DOUBLE_EQ(container->horizontalScrollPosition(), 0);
    container->setHorizontalScrollPolicy(Scroller::ScrollPolicy::Auto);
    // The same drag now scrolls, which shows that the policy held it back before and not the
    // gesture itself.
    touch.drag({ 300, 150 }, { 100, 150 }, 5);
    EXPECT_GT(container->horizontalScrollPosition(), 0);
}

TEST(TiledLayout, RowsPageSideways)
{
    TiledRowsLayout layout;
    layout.setPaging(TiledLayout::Paging::Horizontal);
    layout.setUseSquareTiles(false);
    std::vector<std::shared_ptr<display::Quad>> tiles;
    // These pointers do not own the tiles; the vector above keeps them alive through the layout
    // and the checks.
    std::vector<display::DisplayObject*> items;
    for (int i = 0; i < 5; ++i) {
        tiles.push_back(std::make_shared<display::Quad>(200, 100));
        items.push_back(tiles.back().get());
    }
    ViewPortBounds bounds;
    bounds.explicitWidth = 400;
    bounds.explicitHeight = 200;
    const LayoutResult r = layout.layout(items, bounds);
    // Two columns and two rows a page: the fifth tile starts the second page.
    EXPECT_DOUBLE_EQ(r.contentWidth, 800);
    EXPECT_DOUBLE_EQ(tiles[1]->x(), 200);
    EXPECT_DOUBLE_EQ(tiles[2]->y(), 100);
    EXPECT_DOUBLE_EQ(tiles[4]->x(), 400 + 100); // alone on its page, centred
    // The page has four cells but holds one tile, so the empty cells must not yield indices past
    // the item count.
    EXPECT_EQ(layout.getVisibleIndicesAtScrollPosition(400, 0, 400, 200, 5), std::vector<int>({ 4 }));
}

TEST(LinearLayout, JustifyAndPercentShares)
{
    VerticalLayout layout;
    layout.setGap(10);
    layout.setPadding(5);
    layout.setHorizontalAlign(HorizontalAlign::Justify);
    auto a = std::make_shared<LayoutGroup>();
    a->setHeight(50);
    auto b = std::make_shared<LayoutGroup>();
    // No percentage width is given, because Justify supplies the width: 300 less 5 of padding on
    // each side.
    b->setLayoutData(std::make_shared<VerticalLayoutData>(std::nullopt, 100.0));
    ViewPortBounds bounds;
    bounds.explicitWidth = 300;
    bounds.explicitHeight = 400;
    layout.layout({ a.get(), b.get() }, bounds);
    EXPECT_DOUBLE_EQ(a->width(), 290);
    EXPECT_DOUBLE_EQ(b->y(), 5 + 50 + 10);
    // A percentage shares what remains once padding, fixed heights and gaps are taken off, so 100%
    // here is 330 and not 400.
    EXPECT_DOUBLE_EQ(b->height(), 400 - 10 - 50 - 10);
}

} // namespace
