/*
 * Checks tweens and frame-by-frame animations running on the frames of an off-screen stage instead
 * of a hand-driven clock. Each test puts a display object on the stage, hands its animation to the
 * animator, steps the stage by whole frames, then reads the object's properties or the rendered
 * pixels. The animator hears of time through a clock built on that same stage, so nothing moves
 * until the test advances it. The expected values count 60 stage frames to the second.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/animation/FrameAnimation.h"
#include "platform/animation/StageClock.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::animation;

namespace {

const std::vector<QColor> FrameColours { Qt::red, Qt::green, Qt::blue, Qt::yellow };

std::vector<display::TexturePtr> colourFrames()
{
    // Four plain 20 by 20 textures in the order of the colour list, so a frame index is also the
    // index of the colour that should show.
    std::vector<display::TexturePtr> frames;
    for (const QColor& c : FrameColours)
        frames.push_back(display::Texture::fromColor(20, 20, c));
    return frames;
}

// Animations on the stage's own frames, as in the application.
class StageAnimation : public ::testing::Test {
protected:
    // Members are built in this order: the clock needs the stage, and the animator needs the
    // clock.
    test::OffscreenStage screen { 200, 200, QColor(Qt::white) };
    std::shared_ptr<StageClock> clock = std::make_shared<StageClock>(screen.stage());
    Animator animator { clock };
};

} // namespace

TEST_F(StageAnimation, AskForFramesOnlyWhileSomethingAnimates)
{
    const auto quad = std::make_shared<display::Quad>(10, 10, 0x000000);
    screen.stage()->addChild(quad);
    // The frame listener stands for the cost of animating: it must be absent before the first
    // tween and gone again after the last one ends.
    EXPECT_FALSE(screen.stage()->hasEventListener(display::Event::ENTER_FRAME));

    animator.tween(quad, 0.3).to(props::x, 90).to(props::alpha, 0.5).easing(easing::linear()).start();
    EXPECT_TRUE(screen.stage()->hasEventListener(display::Event::ENTER_FRAME));
    // 0.3 s is 18 frames, so 9 frames are half way: x is 45 of 90, and alpha has gone from 1 to
    // 0.75 on its way to 0.5.
    screen.advanceFrames(9);
    EXPECT_NEAR(quad->x(), 45, 1e-9);
    EXPECT_NEAR(quad->alpha(), 0.75, 1e-9);
    screen.advanceFrames(9);
    EXPECT_DOUBLE_EQ(quad->x(), 90);
    EXPECT_FALSE(screen.stage()->hasEventListener(display::Event::ENTER_FRAME));
}

TEST_F(StageAnimation, ScaleAndPositionShrinkTowardsAPoint)
{
    const auto panel = std::make_shared<display::Quad>(200, 200, 0x336699);
    screen.stage()->addChild(panel);
    bool removed = false;
    // The completion holds the panel weakly, so the stored callback is not itself a reason for the
    // panel to stay alive.
    std::weak_ptr<display::Quad> weak = panel;
    animator.tween(panel, 0.3)
        .to(props::x, 100)
        .to(props::y, 100)
        .to(props::scaleX, 0)
        .to(props::scaleY, 0)
        .to(props::alpha, 0)
        .easing(easing::easeInOut())
        .onComplete([&, weak] {
            if (auto p = weak.lock())
                p->removeFromParent();
            removed = true;
        })
        .start();
    screen.advanceFrames(9);
    EXPECT_NEAR(panel->scaleX(), 0.5, 1e-9);
    // Half way through, ease-in-out also stands at one half, so the 200 wide panel measures 100 in
    // stage coordinates.
    EXPECT_NEAR(panel->getBounds(screen.stage().get()).width(), 100, 1e-6);
    screen.advanceFrames(9);
    EXPECT_TRUE(removed);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(StageAnimation, TintTweenEndsOnTheColourInRealPixels)
{
    const auto image = std::make_shared<display::Image>(display::Texture::fromColor(50, 50, Qt::black));
    image->setTintColor(0x000000);
    // The texture itself is black, so a light pixel at the end can only come from the tint.
    image->setTintAmount(1);
    screen.stage()->addChild(image);
    animator.tween(image, 1.0).to(props::tintColor, QColor(0xF2F2F2)).start();
    screen.advanceFrames(60);
    EXPECT_EQ(image->tintColor(), 0xF2F2F2u);
    EXPECT_TRUE(test::colorNear(screen.render().pixelColor(25, 25), QColor(0xF2F2F2)));
}

TEST_F(StageAnimation, FrameAnimationShowsANewFrameOnEveryDisplayFrameAtSixtyFps)
{
    const auto spinner = std::make_shared<FrameAnimation>(colourFrames(), 60);
    screen.stage()->addChild(spinner);
    animator.add(spinner);
    spinner->play();
    // The first check comes before any advance, so play() alone must show frame 0. Ten rounds over
    // four frames also cover the wrap: display frame 4 shows frame 0 again.
    for (int frame = 0; frame < 10; ++frame) {
        const int expected = frame % 4;
        ASSERT_EQ(spinner->currentFrame(), expected) << "display frame " << frame;
        EXPECT_TRUE(test::colorNear(screen.render().pixelColor(10, 10), FrameColours[expected]))
            << "display frame " << frame;
        screen.advanceFrames(1);
    }
    screen.save("frame-animation");
}

TEST_F(StageAnimation, FrameAnimationAtThirtyFpsHoldsEachFrameForTwoDisplayFrames)
{
    const auto strip = std::make_shared<FrameAnimation>(colourFrames(), 30);
    animator.add(strip);
    strip->play();
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        screen.advanceFrames(1);
        seen.push_back(strip->currentFrame());
    }
    // A strip frame lasts two display frames, so after n of them the index is n / 2 rounded down:
    // 1 gives 0, 2 and 3 give 1, 6 gives 3.
    EXPECT_EQ(seen, (std::vector<int> { 0, 1, 1, 2, 2, 3 }));
}

TEST_F(StageAnimation, NonLoopingFrameAnimationStopsOnItsLastFrameOnce)
{
    const auto strip = std::make_shared<FrameAnimation>(colourFrames(), 60);
    strip->setLoop(false);
    screen.stage()->addChild(strip);
    int completions = 0;
    strip->addEventListener(display::Event::COMPLETE, [&](const mvc::EventPtr&) { ++completions; });
    animator.add(strip);
    strip->play();
    // Ten display frames run well past the four of the strip, so a second completion or a wrap to
    // frame 0 would show.
    screen.advanceFrames(10);
    EXPECT_EQ(strip->currentFrame(), 3);
    EXPECT_FALSE(strip->isPlaying());
    EXPECT_EQ(completions, 1);
}

TEST_F(StageAnimation, FrameAnimationOffTheClockOrGoneNoLongerMoves)
{
    auto strip = std::make_shared<FrameAnimation>(colourFrames(), 60);
    animator.add(strip);
    strip->play();
    screen.advanceFrames(1);
    animator.remove(strip.get());
    // One display frame had moved the strip on, so frame 0 below also shows that stop() rewinds.
    strip->stop();
    screen.advanceFrames(3);
    EXPECT_EQ(strip->currentFrame(), 0);

    animator.add(strip);
    // This drops the test's last reference while the strip is still registered; the next frame
    // must find it gone and forget it.
    strip.reset();
    screen.advanceFrames(1);
    EXPECT_EQ(animator.count(), 0) << "the animator does not keep a frame animation alive";
}
