/*
 * Checks the timing rules of tweens and delayed calls on plain objects, with no stage or display
 * list. Most tests start animations on an animator whose clock moves only when told to, then
 * compare values and callback counts at exact moments. Between them they fix how tweens of one
 * property replace each other, how stopping and object lifetime end a tween without its
 * completion, and how a throwing callback is contained. Easing curves are checked apart from any
 * clock, and one last test runs on the real event loop.
 */
#include "platform/animation/Animator.h"
#include "support/CaseNames.h"
#include "platform/animation/Easing.h"
#include "platform/animation/ManualClock.h"
#include "platform/animation/TimerClock.h"
#include "platform/logging/Log.h"

#include "support/EventLoopWait.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

using namespace platform::animation;

namespace {

// The plain target of the tweens; its starting values (x 0, alpha 1, black) are the ones the tests
// count from.
struct Box {
    double x = 0;
    double alpha = 1;
    QColor tint = Qt::black;
    // Raised by the setter of x alone, so it tells whether a tween wrote at all, even when the
    // value would look unchanged.
    int writes = 0;
};

// A property is a name with a getter and a setter. The tween reads its starting value through the
// getter and writes each step through the setter.
const NumberProperty<Box> X { "x", [](const Box& b) { return b.x; },
    [](Box& b, double v) {
        b.x = v;
        ++b.writes;
    } };
const NumberProperty<Box> Alpha { "alpha", [](const Box& b) { return b.alpha; },
    [](Box& b, double v) { b.alpha = v; } };
const ColourProperty<Box> Tint { "tint", [](const Box& b) { return b.tint; },
    [](Box& b, const QColor& c) { b.tint = c; } };

class TweenTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Animator animator { clock };
    std::shared_ptr<Box> box = std::make_shared<Box>();
};

} // namespace

// One point on one curve; the name also goes into the test case's name and the failure message.
struct EasingCase {
    const char* name;
    QEasingCurve curve;
    double progress;
    double expected;
};

// For example, back ease-out with s = 1.5 at 0.5 gives 0.25 * (2.5 * -0.5 + 1.5) + 1 = 1.0625,
// past the end value, and at 0.8 gives 0.04 * 1 + 1 = 1.04.
class EasingValues : public ::testing::TestWithParam<EasingCase> { };

TEST_P(EasingValues, AtKnownPoints)
{
    const auto& c = GetParam();
    EXPECT_NEAR(c.curve.valueForProgress(c.progress), c.expected, 1e-9) << c.name;
}

// Back ease-out: (t-1)^2 * ((s+1)(t-1) + s) + 1.
INSTANTIATE_TEST_SUITE_P(Curves, EasingValues,
    ::testing::Values(EasingCase { "linear", easing::linear(), 0.3, 0.3 },
        EasingCase { "in", easing::easeIn(), 0.5, 0.25 }, EasingCase { "out", easing::easeOut(), 0.5, 0.75 },
        EasingCase { "in-out first half", easing::easeInOut(), 0.25, 0.125 },
        EasingCase { "in-out second half", easing::easeInOut(), 0.75, 0.875 },
        EasingCase { "cubic in", easing::cubicIn(), 0.5, 0.125 },
        EasingCase { "cubic out", easing::cubicOut(), 0.5, 0.875 },
        EasingCase { "cubic in-out", easing::cubicInOut(), 0.25, 0.0625 },
        EasingCase { "back out 1.5 overshoots", easing::backOut(1.5), 0.5, 1.0625 },
        EasingCase { "back out 1.5 at 0.8", easing::backOut(1.5), 0.8, 1.04 },
        EasingCase { "back out ends at 1", easing::backOut(1.5), 1.0, 1.0 },
        EasingCase { "default", easing::standard(), 0.5, 0.75 }),
    [](const auto& info) { return test::caseName(info.index, info.param.name); });

TEST_F(TweenTest, RunsOverItsDurationAtSixtyFramesAndCompletesOnce)
{
    int updates = 0;
    int completions = 0;
    animator.tween(box, 0.3)
        .to(X, 100)
        .easing(easing::linear())
        .onUpdate([&] { ++updates; })
        .onComplete([&] { ++completions; })
        .start();

    // 0.3 s is 18 frames at sixty a second, so the first nine bring x to 50 and the next nine
    // finish it, with one update for each frame.
    clock->advanceFrames(9);
    EXPECT_NEAR(box->x, 50, 1e-9);
    EXPECT_EQ(completions, 0);
    clock->advanceFrames(9);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_EQ(updates, 18);
    EXPECT_EQ(completions, 1);

    // Frames after the end must change nothing, and the finished tween must have left the
    // animator.
    clock->advanceFrames(5);
    EXPECT_EQ(updates, 18);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(animator.count(), 0);
    EXPECT_FALSE(clock->hasTickListeners()) << "an idle animator asks for no frames";
}

TEST_F(TweenTest, EasesFromTheValueHeldWhenItBegins)
{
    box->x = 20;
    animator.tween(box, 1.0).to(X, 120).easing(easing::easeInOut()).start();
    // A quarter of the time gives 0.125 on the ease-in-out curve, and the distance is 100 from the
    // 20 held at the start, so x is 32.5.
    clock->advance(250);
    EXPECT_NEAR(box->x, 20 + 100 * 0.125, 1e-9);
    clock->advance(750);
    EXPECT_DOUBLE_EQ(box->x, 120);
}

TEST_F(TweenTest, ColourInterpolatesEveryChannel)
{
    bool done = false;
    animator.tween(box, 1.0)
        .to(Tint, QColor(0xF2F2F2))
        .easing(easing::linear())
        .onComplete([&] { done = true; })
        .start();
    clock->advance(500);
    // Each channel goes from 0 to 0xF2 (242), so half way is 121, which is 0x79.
    EXPECT_EQ(box->tint, QColor(0x79, 0x79, 0x79));
    clock->advance(500);
    EXPECT_TRUE(done);
    // The whole value is compared, so the alpha channel must have stayed opaque as well.
    EXPECT_EQ(box->tint.rgba(), 0xFFF2F2F2u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheValueWhenTheDelayEnds)
{
    animator.tween(box, 0.3).to(X, 100).delay(0.2).easing(easing::linear()).start();
    clock->advance(100);
    // The delay has 100 ms left, and the tween must not even write the old value back.
    EXPECT_EQ(box->writes, 0);
    box->x = 40; // set by the caller while the tween waits
    // One step crosses the end of the delay: 100 ms finish the wait and the other 150 ms count
    // towards the tween. That is half of 300 ms, so x is half way from 40 to 100, at 70.
    clock->advance(100 + 150);
    EXPECT_NEAR(box->x, 70, 1e-9);
    clock->advance(150);
    EXPECT_DOUBLE_EQ(box->x, 100);
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheRunningOneWithoutItsCompletion)
{
    int closed = 0;
    int opened = 0;
    animator.tween(box, 0.3).to(X, 0).onComplete([&] { ++closed; }).start();
    clock->advance(100);
    animator.tween(box, 0.3).to(X, 300).easing(easing::linear()).onComplete([&] { ++opened; }).start();
    // The new tween sets out from the value x holds at this moment, wherever the replaced one left
    // it.
    const double from = box->x;
    clock->advance(150);
    EXPECT_NEAR(box->x, from + (300 - from) * 0.5, 1e-9) << "only the newer tween moves x";
    clock->advance(500);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(box->x, 300);
}

TEST_F(TweenTest, ReplacementIsPerPropertyAndPerObject)
{
    const auto other = std::make_shared<Box>();
    int firstDone = 0;
    // This tween has two properties and loses only alpha to the later one; it must go on with x
    // and still complete.
    animator.tween(box, 0.3).to(X, 100).to(Alpha, 0).onComplete([&] { ++firstDone; }).start();
    animator.tween(other, 0.3).to(X, 50).start();
    clock->advance(100);
    animator.tween(box, 0.3).to(Alpha, 1).start();
    clock->advance(400);
    EXPECT_DOUBLE_EQ(box->x, 100) << "x is left to the first tween";
    EXPECT_DOUBLE_EQ(box->alpha, 1) << "alpha went to the second";
    EXPECT_DOUBLE_EQ(other->x, 50);
    EXPECT_EQ(firstDone, 1) << "a tween that keeps a property still completes";
}

TEST_F(TweenTest, AReplacedTweenWaitingInItsDelayIsDroppedToo)
{
    bool first = false;
    // Its delay would end at 500 ms, after the second tween is over at 300 ms. If starting the
    // second did not drop it, x would end at 100.
    animator.tween(box, 0.3).to(X, 100).delay(0.5).onComplete([&] { first = true; }).start();
    animator.tween(box, 0.3).to(X, -100).start();
    clock->advance(2000);
    EXPECT_FALSE(first);
    EXPECT_DOUBLE_EQ(box->x, -100);
}

TEST_F(TweenTest, RemoveTweensStopsEveryTweenOfTheTargetOnly)
{
    const auto other = std::make_shared<Box>();
    bool completed = false;
    animator.tween(box, 0.3).to(X, 100).onComplete([&] { completed = true; }).start();
    // Still in its delay when the tweens are removed at 100 ms, so alpha staying at 1 shows that
    // waiting tweens are dropped too.
    animator.tween(box, 0.3).to(Alpha, 0).delay(0.2).start();
    animator.tween(other, 0.3).to(X, 100).start();
    clock->advance(100);
    EXPECT_TRUE(animator.isTweening(box));
    const double stoppedAt = box->x;

    // Removal leaves values where they are: x neither jumps to its end nor returns to its start.
    animator.removeTweens(box);
    EXPECT_FALSE(animator.isTweening(box));
    clock->advance(500);
    EXPECT_DOUBLE_EQ(box->x, stoppedAt);
    EXPECT_DOUBLE_EQ(box->alpha, 1);
    EXPECT_FALSE(completed);
    EXPECT_DOUBLE_EQ(other->x, 100);
}

// The last step's update (or a property setter it calls) may stop the tween or start the one
// that replaces it; the stopped tween then ends without its completion.
TEST_F(TweenTest, ATweenStoppedDuringItsLastUpdateDoesNotComplete)
{
    bool removedDone = false;
    animator.tween(box, 0.1)
        .to(X, 100)
        .onUpdate([&] { animator.removeTweens(box); })
        .onComplete([&] { removedDone = true; })
        .start();
    // A single step of 200 ms passes the whole 100 ms tween, so the only update is also the last
    // one, and the removal happens inside it.
    clock->advance(200);
    EXPECT_FALSE(removedDone);

    bool replacedDone = false;
    bool replacing = false;
    animator.tween(box, 0.1)
        .to(X, 0)
        .onUpdate([&] {
            // The flag lets the replacement start once only; any further update of this tween
            // would otherwise start another.
            if (!std::exchange(replacing, true))
                animator.tween(box, 0.3).to(X, 50).start();
        })
        .onComplete([&] { replacedDone = true; })
        .start();
    clock->advance(200);
    EXPECT_FALSE(replacedDone);
    clock->advance(500);
    EXPECT_DOUBLE_EQ(box->x, 50);
}

TEST_F(TweenTest, AHandleStopsOneTween)
{
    bool completed = false;
    // The handle names this one tween, unlike removeTweens, which would also stop the alpha tween
    // of the same box.
    AnimationHandle slide = animator.tween(box, 0.4).to(X, 100).onComplete([&] { completed = true; }).start();
    animator.tween(box, 0.4).to(Alpha, 0).start();
    EXPECT_TRUE(slide.isActive());
    clock->advance(100);
    slide.stop();
    clock->advance(400);
    EXPECT_FALSE(slide.isActive());
    EXPECT_FALSE(completed);
    // Stopped at 100 ms of 400, x stays short of its end, while alpha, which has its own tween,
    // reaches 0.
    EXPECT_LT(box->x, 100);
    EXPECT_DOUBLE_EQ(box->alpha, 0);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsDroppedUnrun)
{
    int calls = 0;
    std::weak_ptr<Box> watch = box;
    animator.tween(box, 0.3).to(X, 100).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; }).start();
    clock->advance(100);
    EXPECT_EQ(calls, 1);
    box.reset();
    // The running tween must not own its target: if it held a strong reference the box would still
    // exist here and the rest would prove nothing.
    ASSERT_TRUE(watch.expired());
    clock->advance(500);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(animator.count(), 0);
    // Dropping the last tween this way must also release the clock, as a normal end does.
    EXPECT_FALSE(clock->hasTickListeners());
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOfTheSameProperty)
{
    animator.tween(box, 0.1)
        .to(X, 100)
        .onComplete([&] { animator.tween(box, 0.1).to(X, 0).easing(easing::linear()).start(); })
        .start();
    clock->advance(100);
    EXPECT_DOUBLE_EQ(box->x, 100);
    // The second tween counts its time from the step that completed the first, so 50 ms of its 100
    // bring x to 50.
    clock->advance(50);
    EXPECT_NEAR(box->x, 50, 1e-9);
    clock->advance(50);
    EXPECT_DOUBLE_EQ(box->x, 0);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersGoOn)
{
    LogCapture log;
    const auto other = std::make_shared<Box>();
    animator.tween(box, 0.1).to(X, 100).onComplete([] { throw std::runtime_error("boom"); }).start();
    animator.tween(other, 0.2).to(X, 100).onUpdate([] { throw std::runtime_error("boom"); }).start();
    bool laterRan = false;
    animator.delayedCall(0.3, [&] { laterRan = true; });
    // Three separate steps: at 100 ms both callbacks throw, at 200 ms the tween of the other box
    // would have ended, and at 300 ms the delayed call is due.
    clock->advance(100);
    clock->advance(100);
    clock->advance(100);
    // One error from the completion and one from the first update; a tween that went on after
    // throwing would log more.
    EXPECT_EQ(log.count(platform::logging::Level::Error), 2);
    EXPECT_DOUBLE_EQ(box->x, 100);
    // The value is written before the update callback runs, so the failing step still counts as
    // one write.
    EXPECT_EQ(other->writes, 1) << "a tween whose update throws stops";
    EXPECT_TRUE(laterRan);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime)
{
    int runs = 0;
    animator.delayedCall(2.2, [&] { ++runs; });
    // 2.2 s is 132 frames, so nothing may run after 131 and the call is due on the next.
    clock->advanceFrames(131);
    EXPECT_EQ(runs, 0);
    clock->advanceFrames(1);
    EXPECT_EQ(runs, 1);
    clock->advance(5000);
    EXPECT_EQ(runs, 1);
}

TEST_F(TweenTest, CancelledDelayedCallNeverRunsAndCanBeScheduledAgain)
{
    int hides = 0;
    AnimationHandle hide = animator.delayedCall(2.2, [&] { ++hides; });
    clock->advance(1000);
    hide.cancel();
    EXPECT_FALSE(hide.isActive());
    // The new call counts its full 2.2 s from here. Had the cancelled one lived on, it would have
    // fired 1200 ms into the following 2000 ms step.
    hide = animator.delayedCall(2.2, [&] { ++hides; });
    clock->advance(2000);
    EXPECT_EQ(hides, 0);
    clock->advance(200);
    EXPECT_EQ(hides, 1);
}

TEST_F(TweenTest, DelayedCallOfAnOwnerThatHasGoneIsDropped)
{
    int runs = 0;
    auto owner = std::make_shared<Box>();
    animator.delayedCall(owner, 0.5, [&] { ++runs; });
    animator.delayedCall(0.5, [&] { ++runs; });
    // The owner is gone before the time is up, so its call is dropped, though both were due at the
    // same moment.
    owner.reset();
    clock->advance(1000);
    EXPECT_EQ(runs, 1) << "only the call without an owner ran";
}

TEST_F(TweenTest, SharedAnimatorCanBeReplacedAndRestored)
{
    auto mine = std::make_shared<Animator>(clock);
    const auto previous = Animator::setShared(mine);
    EXPECT_EQ(&Animator::shared(), mine.get());
    // The shared animator outlives this test, so the earlier one is put back for whatever runs
    // next.
    Animator::setShared(previous);
    EXPECT_NE(&Animator::shared(), mine.get());
}

TEST_F(TweenTest, ATweenBuiltButNeverStartedIsReported)
{
    LogCapture log;
    (void)animator.tween(box, 0.3).to(X, 100);
    // The builder was a temporary, gone at the end of its statement without start(): x never
    // moves, and the omission is logged as one warning.
    clock->advance(500);
    EXPECT_DOUBLE_EQ(box->x, 0);
    EXPECT_EQ(log.count(platform::logging::Level::Warn), 1);
}

TEST(TimerClockTest, RunsOnTheEventLoopOnlyWhileSomethingWaits)
{
    const auto clock = std::make_shared<TimerClock>();
    Animator realTime(clock);
    bool ran = false;
    realTime.delayedCall(0.03, [&] { ran = true; });
    EXPECT_TRUE(clock->hasTickListeners());
    // This clock follows real time, so the test waits on the event loop for a 30 ms call; the 5000
    // ms are only a limit for slow machines.
    EXPECT_TRUE(eventloop::waitUntil([&] { return ran; }, 5000));
    EXPECT_FALSE(clock->hasTickListeners());
}
