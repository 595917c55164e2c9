/*
 * Checks the one-dimensional scrolling arithmetic with no stage or clock: time enters as the
 * milliseconds given to advance, or as timestamps on the touch calls. An axis is either dragged
 * through a begin, move and end of touch, thrown with a velocity in pixels per millisecond, or
 * animated to a target. After that, advance is called until it returns false, which means the axis
 * is at rest.
 */
#include "platform/ui/ScrollAxis.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::ui::ScrollAxis;

namespace {

// Builds an axis that scrolls from 0 to max; the viewport length is also the page length when
// snapping is on.
ScrollAxis axis(double max, double viewport = 100)
{
    ScrollAxis a;
    a.setBounds(0, max);
    a.viewportSize = viewport;
    return a;
}

TEST(ScrollAxis, ThrowLosesVelocityByTheRatePerMillisecond)
{
    for (double rate : { 0.98, 0.99, 0.998 }) {
        // The range is so large that no edge can disturb the throw.
        ScrollAxis a = axis(1e9);
        a.decelerationRate = rate;
        a.setPosition(1000);
        a.throwWithVelocity(2.0);
        a.advance(10);
        // Velocity is v0 * rate^t. At 0.99 it falls from 2.0 to about 1.81 after 10 ms, and by 25
        // ms the throw has covered about 44.2 px.
        EXPECT_NEAR(a.velocity(), 2.0 * std::pow(rate, 10), 1e-9) << rate;
        a.advance(15);
        EXPECT_NEAR(a.velocity(), 2.0 * std::pow(rate, 25), 1e-9) << rate;
        // The distance is the integral of the velocity, whatever the frame lengths.
        EXPECT_NEAR(a.position(), 1000 + 2.0 * (1 - std::pow(rate, 25)) / -std::log(rate), 1e-6);
    }
}

TEST(ScrollAxis, ThrowStopsWhenSlowAndCoversTheWholeDistance)
{
    ScrollAxis a = axis(1e9);
    a.decelerationRate = 0.99;
    a.throwWithVelocity(3.0);
    int frames = 0;
    // The frame limit keeps a throw that does not end from hanging the test.
    while (a.advance(16) && frames < 10000)
        ++frames;
    EXPECT_LT(frames, 10000);
    EXPECT_FALSE(a.isMoving());
    EXPECT_NEAR(a.position(), (3.0 - a.minimumVelocity) / -std::log(0.99), 2.0);
}

TEST(ScrollAxis, WithoutElasticityTheThrowStopsAtTheEdge)
{
    ScrollAxis a = axis(500);
    a.elasticity = 0;
    a.setPosition(450);
    a.throwWithVelocity(5);
    // The edge is 50 px away and this step could cover hundreds, so a single advance must both
    // clamp the position and end the motion.
    a.advance(100);
    EXPECT_EQ(a.position(), 500);
    EXPECT_FALSE(a.isMoving());
}

TEST(ScrollAxis, ElasticOverscrollSpringsBack)
{
    ScrollAxis a = axis(500);
    a.elasticity = 0.5;
    a.beginTouch(300, 0);
    a.moveTouch(290, 10); // past the slop
    a.moveTouch(390, 20); // drag 100 px beyond the top edge
    // Dragging starts at 290, where the slop was passed, so the pull is 100 px past the edge, and
    // elasticity 0.5 halves it.
    EXPECT_DOUBLE_EQ(a.position(), -50);
    a.endTouch(1000);     // held still: no throw velocity
    for (int i = 0; i < 100 && a.advance(16); ++i) { }
    EXPECT_DOUBLE_EQ(a.position(), 0);
}

struct PageCase {
    double start;
    double velocity;
    int page;
};

class ScrollAxisPages : public ::testing::TestWithParam<PageCase> { };

TEST_P(ScrollAxisPages, ReleaseSnapsToAPage)
{
    ScrollAxis a = axis(400, 100);
    a.snapToPages = true;
    a.setPosition(GetParam().start);
    a.throwWithVelocity(GetParam().velocity);
    for (int i = 0; i < 100 && a.advance(16); ++i) { }
    EXPECT_DOUBLE_EQ(a.position(), GetParam().page * 100.0);
    EXPECT_EQ(a.pageIndex(), GetParam().page);
}

// At rest the nearest page wins: 140 goes to 1, 160 to 2. A throw turns the page in its direction
// even when the other is nearer, as 110 does to reach 2. Fast throws stop at the first or last
// page.
INSTANTIATE_TEST_SUITE_P(Throws, ScrollAxisPages,
    ::testing::Values(PageCase { 140, 0, 1 }, PageCase { 160, 0, 2 }, PageCase { 110, 1.0, 2 },
        PageCase { 190, -1.0, 1 }, PageCase { 390, 5.0, 4 }, PageCase { 10, -5.0, 0 }),
    [](const auto& info) {
        // Test names cannot hold a minus sign, so the direction is spelled out.
        return test::caseName(info.index, "from " + std::to_string(int(info.param.start)) + " at "
            + (info.param.velocity < 0 ? "minus " : "") + std::to_string(int(std::abs(info.param.velocity))));
    });

TEST(ScrollAxis, DragFollowsThePointerAfterTheSlop)
{
    ScrollAxis a = axis(1000);
    a.beginTouch(500, 0);
    EXPECT_FALSE(a.moveTouch(497, 5));
    EXPECT_EQ(a.position(), 0);
    EXPECT_TRUE(a.moveTouch(490, 10));
    a.moveTouch(400, 20);
    // The move that passes the slop becomes the origin: 490 - 400 = 90, not 100 from the first
    // touch.
    EXPECT_DOUBLE_EQ(a.position(), 90);
    // Released while moving left at 9 px/ms: the content keeps going.
    a.endTouch(20);
    EXPECT_EQ(a.motion(), ScrollAxis::Motion::Throwing);
    EXPECT_GT(a.velocity(), 0);
}

TEST(ScrollAxis, AnimatedScrollReachesItsTargetAndStopHalts)
{
    ScrollAxis a = axis(1000);
    a.animateTo(250, 1000);
    a.advance(500);
    EXPECT_GT(a.position(), 125); // eased out: past half way at half time
    a.stop();
    const double stopped = a.position();
    a.advance(500);
    // Had the animation survived stop, this second half would have carried it on to 250.
    EXPECT_EQ(a.position(), stopped);
    a.animateTo(250, 1000);
    a.advance(1000);
    EXPECT_EQ(a.position(), 250);
    EXPECT_FALSE(a.isMoving());
}

} // namespace
