/*
 * Drives the tap, double tap, swipe, pan and pinch recognisers with simulated touches on an
 * offscreen stage and checks what they announce. The fixture puts a picture on a panel, a test
 * creates recognisers on one or both, and a Recorder turns their events into counts and totals.
 * The touch driver then plays finger positions step by step, and the totals are compared with
 * numbers worked out from the finger paths. A Recorder has to be attached before the touches,
 * since it learns only from events. The last tests turn to cancelling, disposal, destruction
 * inside a listener, a lost target and throwing listeners.
 */
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/gestures/PanGesture.h"
#include "platform/gestures/PinchGesture.h"
#include "platform/gestures/SwipeGesture.h"
#include "platform/gestures/TapGesture.h"

#include "support/LogCapture.h"
#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace platform;
using namespace platform::gestures;
using display::TouchPhase;

namespace {

// Counts what a recogniser announces and keeps the data of its continuous events.
struct Recorder {
    int began = 0, changed = 0, ended = 0, recognized = 0, cancelled = 0;
    QPointF offset; // summed pan offsets
    double scale = 1; // product of pinch steps
    QPointF lastLocation;

    // The listeners keep a raw pointer to this recorder, so it must not be moved or destroyed
    // while the gesture can still announce something.
    void attach(Gesture& g)
    {
        for (const QString& type :
            { GestureEvent::GESTURE_BEGAN, GestureEvent::GESTURE_CHANGED, GestureEvent::GESTURE_ENDED,
                GestureEvent::GESTURE_RECOGNIZED, GestureEvent::GESTURE_CANCELLED }) {
            // The type is captured by value because the loop variable refers to a temporary list
            // that is gone once attach returns.
            g.addEventListener(type, [this, type](const mvc::EventPtr& e) {
                Gesture* g = std::static_pointer_cast<GestureEvent>(e)->gesture();
                count(type);
                lastLocation = g->location();
                // Offsets are added on every event type, not just on changes, so the sum also
                // holds what a pan reports when it begins or ends.
                if (auto* pan = dynamic_cast<PanGesture*>(g))
                    offset += QPointF(pan->offsetX(), pan->offsetY());
                if (auto* pinch = dynamic_cast<PinchGesture*>(g))
                    scale *= pinch->scale();
            });
        }
    }
    // The last branch takes whatever is left as cancelled, which holds because attach subscribes
    // to just these five types. A sixth type added there needs its own branch here.
    void count(const QString& type)
    {
        if (type == GestureEvent::GESTURE_BEGAN)
            ++began;
        else if (type == GestureEvent::GESTURE_CHANGED)
            ++changed;
        else if (type == GestureEvent::GESTURE_ENDED)
            ++ended;
        else if (type == GestureEvent::GESTURE_RECOGNIZED)
            ++recognized;
        else
            ++cancelled;
    }
};

// A 720 x 1280 stage with a panel filling it and a picture on the panel.
class GestureTest : public ::testing::Test {
protected:
    // The picture covers x 60 to 660 and y 340 to 940 of the stage. Touch points in the tests rely
    // on this: (300, 500) lies on the picture, while its surroundings belong to the panel alone.
    GestureTest()
    {
        panel->addChild(std::make_shared<display::Quad>(720, 1280, 0xF2F2F2));
        picture->addChild(std::make_shared<display::Quad>(600, 600, 0x884422));
        picture->setPosition(60, 340);
        panel->addChild(picture);
        screen.stage()->addChild(panel);
    }

    // Members are built in declaration order, so the screen has to stay above the touch driver
    // that takes its stage.
    test::OffscreenStage screen { 720, 1280 };
    test::TouchDriver touch { screen.stage() };
    std::shared_ptr<display::Sprite> panel = std::make_shared<display::Sprite>();
    std::shared_ptr<display::Sprite> picture = std::make_shared<display::Sprite>();
};

// The middle of both the stage and the picture: 60 + 300 = 360 and 340 + 300 = 640.
const QPointF Centre(360, 640);

// GoogleTest accepts only letters, digits and underscores in parameter names, and they must be
// unique within a suite. "up, too short" becomes "up__too_short", so two names differing only in
// punctuation would clash.
std::string caseName(std::string name)
{
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace

struct TapCase {
    const char* name;
    std::function<void(test::TouchDriver&)> input;
    int taps;
    int doubleTaps;
};

// GestureTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TapVersusDoubleTap : public GestureTest, public ::testing::WithParamInterface<TapCase> { };

TEST_P(TapVersusDoubleTap, CountsWhatTheTouchesMake)
{
    // Both recognisers sit on the same panel and see the same touches. Neither suppresses the
    // other: a quick pair counts as two taps and one double tap.
    TapGesture tap(panel);
    DoubleTapGesture doubleTap(panel);
    Recorder taps, doubles;
    taps.attach(tap);
    doubles.attach(doubleTap);

    GetParam().input(touch);
    EXPECT_EQ(taps.recognized, GetParam().taps);
    EXPECT_EQ(doubles.recognized, GetParam().doubleTaps);
}

INSTANTIATE_TEST_SUITE_P(Sequences, TapVersusDoubleTap,
    ::testing::Values(TapCase { "one tap", [](auto& t) { t.tap(Centre); }, 1, 0 },
        TapCase { "two quick taps",
            [](auto& t) {
                t.tap(Centre);
                t.wait(0.1);
                // About 11 px away and 0.1 s later, which still makes a pair.
                t.tap(Centre + QPointF(10, 5));
            },
            2, 1 },
        TapCase { "two slow taps",
            [](auto& t) {
                t.tap(Centre);
                t.wait(0.6);
                t.tap(Centre);
            },
            2, 0 },
        TapCase { "two taps far apart",
            [](auto& t) {
                t.tap(Centre);
                // No wait here, so the 120 px distance alone has to keep the two taps from
                // pairing.
                t.tap(Centre + QPointF(120, 0));
            },
            2, 0 },
        TapCase { "three quick taps",
            [](auto& t) {
                t.tap(Centre);
                t.tap(Centre);
                // The third tap must not pair with the second, which the first double tap has used
                // up; otherwise the count would be 2.
                t.tap(Centre);
            },
            3, 1 },
        TapCase { "four quick taps",
            [](auto& t) {
                for (int i = 0; i < 4; ++i)
                    t.tap(Centre);
            },
            4, 2 },
        TapCase { "a drag", [](auto& t) { t.drag(Centre, Centre + QPointF(60, 0), 4); }, 0, 0 },
        TapCase { "two quick drags",
            [](auto& t) {
                t.drag(Centre, Centre + QPointF(0, 80), 4);
                t.drag(Centre, Centre + QPointF(0, 80), 4);
            },
            0, 0 },
        TapCase { "a long press",
            [](auto& t) {
                t.began(0, Centre);
                t.wait(2.0);
                t.ended(0, Centre);
            },
            0, 0 },
        TapCase { "a slow tap then a quick pair",
            [](auto& t) {
                t.tap(Centre);
                // The pause makes the first tap too old to pair, so the double tap comes from the
                // second and third taps.
                t.wait(1.0);
                t.tap(Centre);
                t.tap(Centre);
            },
            3, 1 },
        TapCase { "two fingers",
            [](auto& t) {
                // The fingers end where they start, so it is the second finger and not movement
                // that rules out a tap.
                t.twoFingers(Centre, Centre + QPointF(100, 0), Centre, Centre + QPointF(100, 0), 1);
            },
            0, 0 }),
    [](const auto& info) { return caseName(info.param.name); });

// The touch hits the picture, yet the recogniser on the panel hears it. The location is (300, 500)
// as touched, not the (240, 160) it would be in the picture's own coordinates.
TEST_F(GestureTest, TapOnAChildReachesTheRecogniserOfItsParent)
{
    TapGesture tap(panel);
    Recorder r;
    r.attach(tap);
    touch.tap({ 300, 500 }); // on the picture
    EXPECT_EQ(r.recognized, 1);
    EXPECT_EQ(r.lastLocation, QPointF(300, 500));
}

// The direction is compared only for rows that expect recognition; in the rejected rows it is a
// filler.
struct SwipeCase {
    const char* name;
    int directions;
    double minDistance;
    QPointF move;
    int steps; // of 1/60 s
    bool recognised;
    SwipeDirection direction;
};

class Swipes : public GestureTest, public ::testing::WithParamInterface<SwipeCase> { };

TEST_P(Swipes, ByDirectionAndThreshold)
{
    const SwipeCase& c = GetParam();
    SwipeGesture swipe(panel, c.directions);
    swipe.minDistance = c.minDistance;
    Recorder r;
    r.attach(swipe);
    touch.drag(Centre, Centre + c.move, c.steps);
    EXPECT_EQ(r.recognized, c.recognised ? 1 : 0);
    if (c.recognised) {
        EXPECT_EQ(swipe.direction(), c.direction);
    }
}

// Speed matters as well as length: 200 px in 6 steps takes 0.1 s and counts, while the same 200 px
// in 60 steps takes a full second and does not. "mostly sideways" climbs 120 px, more than the
// minimum of 100, but is rejected because its 160 px sideways outweigh that.
INSTANTIATE_TEST_SUITE_P(Moves, Swipes,
    ::testing::Values(SwipeCase { "up", SwipeUp, 100, { 0, -200 }, 6, true, SwipeUp },
        SwipeCase { "up, slightly slanted", SwipeUp, 100, { 40, -200 }, 6, true, SwipeUp },
        SwipeCase { "up, too short", SwipeUp, 100, { 0, -60 }, 6, false, SwipeUp },
        SwipeCase { "up, too slow", SwipeUp, 100, { 0, -200 }, 60, false, SwipeUp },
        SwipeCase { "left on an up-only swipe", SwipeUp, 100, { -200, 0 }, 6, false, SwipeUp },
        SwipeCase { "down on an up-only swipe", SwipeUp, 100, { 0, 200 }, 6, false, SwipeUp },
        SwipeCase { "mostly sideways", SwipeUp, 100, { -160, -120 }, 6, false, SwipeUp },
        SwipeCase { "left", SwipeAny, 100, { -200, 0 }, 6, true, SwipeLeft },
        SwipeCase { "right", SwipeHorizontal, 100, { 200, 10 }, 6, true, SwipeRight },
        SwipeCase { "down", SwipeVertical, 100, { 0, 200 }, 6, true, SwipeDown },
        SwipeCase { "below a raised threshold", SwipeUp, 250, { 0, -200 }, 6, false, SwipeUp },
        SwipeCase { "beyond a raised threshold", SwipeUp, 250, { 0, -300 }, 6, true, SwipeUp }),
    [](const auto& info) { return caseName(info.param.name); });

// The long move goes on well after the swipe could be recognised, so a recogniser that fired on
// each further step would count more than 1. The second drag shows that a new touch arms it again.
TEST_F(GestureTest, ASwipeIsRecognisedOncePerTouch)
{
    SwipeGesture swipe(panel, SwipeUp);
    Recorder r;
    r.attach(swipe);
    touch.drag(Centre, Centre + QPointF(0, -500), 10);
    EXPECT_EQ(r.recognized, 1);
    touch.drag(Centre, Centre + QPointF(0, -500), 10);
    EXPECT_EQ(r.recognized, 2);
}

TEST_F(GestureTest, PanReportsTheMovementSinceTheLastUpdate)
{
    PanGesture pan(picture);
    Recorder r;
    r.attach(pan);
    std::vector<QPointF> offsets;
    // Collects the change events separately, because the Recorder keeps only the sum and could not
    // show that each single offset is right.
    pan.addEventListener(GestureEvent::GESTURE_CHANGED,
        [&](const mvc::EventPtr&) { offsets.emplace_back(pan.offsetX(), pan.offsetY()); });

    touch.drag({ 300, 500 }, { 400, 550 }, 10);
    EXPECT_EQ(r.began, 1);
    EXPECT_EQ(r.ended, 1);
    EXPECT_GT(r.changed, 3);
    // The full 100 px must arrive, so the distance covered before the pan begins may not be lost.
    EXPECT_NEAR(r.offset.x(), 100, 1e-9);
    EXPECT_NEAR(r.offset.y(), 50, 1e-9);
    // Ten steps over (100, 50) make (10, 5) each. Offsets measured from the start of the touch
    // would grow to (20, 10) and beyond.
    for (const QPointF& o : offsets) {
        EXPECT_NEAR(o.x(), 10, 1e-9);
        EXPECT_NEAR(o.y(), 5, 1e-9);
    }
    EXPECT_EQ(pan.state(), GestureState::Possible);
}

// The whole path is about 9.4 px long, from 8 across and 5 down, too short to start a pan.
TEST_F(GestureTest, PanWithinTheSlopNeverBegins)
{
    PanGesture pan(picture);
    Recorder r;
    r.attach(pan);
    touch.drag({ 300, 500 }, { 308, 505 }, 4);
    EXPECT_EQ(r.began + r.changed + r.ended, 0);
}

// Two fingers go from a0 and b0 to a1 and b1. The scale is the final finger distance over the
// first, and the centre is the midpoint at the end. For "diagonal" the distance grows from 50 (30
// by 40) to 250 (150 by 200), giving 5.0, with the centre at (315, 520).
struct PinchCase {
    const char* name;
    QPointF a0, b0, a1, b1;
    double scale;
    QPointF centre;
};

class Pinches : public GestureTest, public ::testing::WithParamInterface<PinchCase> { };

TEST_P(Pinches, ScaleAndCentre)
{
    const PinchCase& c = GetParam();
    PinchGesture pinch(picture);
    Recorder r;
    r.attach(pinch);
    touch.twoFingers(c.a0, c.b0, c.a1, c.b1, 8);
    EXPECT_EQ(r.began, 1);
    EXPECT_EQ(r.ended, 1);
    // Each event carries only the ratio to the previous one, so the product of all steps gives the
    // overall scale.
    EXPECT_NEAR(r.scale, c.scale, 1e-9);
    EXPECT_NEAR(r.lastLocation.x(), c.centre.x(), 1e-9);
    EXPECT_NEAR(r.lastLocation.y(), c.centre.y(), 1e-9);
    // The picture is only shifted, not scaled, so its local point is the stage point less its
    // position: (350, 600) becomes (290, 260).
    EXPECT_EQ(pinch.locationIn(picture.get()), c.centre - QPointF(60, 340));
}

INSTANTIATE_TEST_SUITE_P(Fingers, Pinches,
    ::testing::Values(
        PinchCase { "apart", { 300, 600 }, { 400, 600 }, { 250, 600 }, { 450, 600 }, 2.0, { 350, 600 } },
        PinchCase { "together", { 200, 500 }, { 600, 500 }, { 300, 500 }, { 500, 500 }, 0.5, { 400, 500 } },
        PinchCase {
            "apart while moving", { 300, 600 }, { 400, 600 }, { 300, 700 }, { 600, 700 }, 3.0, { 450, 700 } },
        PinchCase { "diagonal", { 300, 500 }, { 330, 540 }, { 240, 420 }, { 390, 620 }, 5.0, { 315, 520 } }),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(GestureTest, PanAndPinchRunTogetherOnTheSameFingers)
{
    PanGesture pan(picture);
    PinchGesture pinch(picture);
    Recorder panned, pinched;
    panned.attach(pan);
    pinched.attach(pinch);
    int bothRunning = 0;
    // Checked from inside the pinch's own change events, so it proves that the two overlap in time
    // rather than run one after the other.
    pinch.addEventListener(GestureEvent::GESTURE_CHANGED, [&](const mvc::EventPtr&) {
        if (pan.state() == GestureState::Began || pan.state() == GestureState::Changed)
            ++bothRunning;
    });

    touch.twoFingers({ 300, 600 }, { 400, 600 }, { 300, 700 }, { 600, 700 }, 10);
    EXPECT_EQ(panned.began, 1);
    EXPECT_EQ(pinched.began, 1);
    EXPECT_GT(bothRunning, 3);
    // The centre went from (350, 600) to (450, 700).
    EXPECT_NEAR(panned.offset.x(), 100, 1e-9);
    EXPECT_NEAR(panned.offset.y(), 100, 1e-9);
    EXPECT_NEAR(pinched.scale, 3.0, 1e-9);
    EXPECT_EQ(panned.ended, 1);
    EXPECT_EQ(pinched.ended, 1);
}

TEST_F(GestureTest, ASecondFingerJoiningAPanDoesNotMakeItJump)
{
    PanGesture pan(picture);
    Recorder r;
    r.attach(pan);
    touch.began(0, { 300, 500 });
    for (int i = 1; i <= 5; ++i)
        touch.moved(0, { 300.0 + 10 * i, 500 });
    touch.began(1, { 500, 700 }); // the centre leaps 100, 100: not a movement
    // Both fingers move 10 px right in one step, taking the centre from (425, 600) to (435, 600).
    // These 10 px add to the 50 of the first finger alone. Lifting a finger shifts the centre too,
    // and that must not count either.
    touch.step({ { 0, TouchPhase::Moved, { 360, 500 } }, { 1, TouchPhase::Moved, { 510, 700 } } });
    touch.ended(1, { 510, 700 });
    touch.ended(0, { 360, 500 });
    EXPECT_NEAR(r.offset.x(), 50 + 10, 1e-9);
    EXPECT_NEAR(r.offset.y(), 0, 1e-9);
    EXPECT_EQ(r.ended, 1);
}

// Touches on the picture also reach the panel, so two quick drags could look like two taps there.
// The real taps afterwards prove that the double tap recogniser still works.
TEST_F(GestureTest, DoubleTapOnTheParentDoesNotFireOnAPanOfTheChild)
{
    DoubleTapGesture doubleTap(panel);
    PanGesture pan(picture);
    Recorder taps, pans;
    taps.attach(doubleTap);
    pans.attach(pan);
    touch.drag({ 300, 500 }, { 380, 500 }, 4);
    touch.drag({ 380, 500 }, { 300, 500 }, 4);
    EXPECT_EQ(pans.began, 2);
    EXPECT_EQ(taps.recognized, 0);
    touch.tap({ 300, 500 });
    touch.tap({ 300, 500 });
    EXPECT_EQ(taps.recognized, 1);
}

TEST_F(GestureTest, EndingEveryGestureOfAnObjectCancelsWhatRuns)
{
    PanGesture pan(picture);
    PinchGesture pinch(picture);
    DoubleTapGesture doubleTap(panel);
    Recorder panned, pinched;
    panned.attach(pan);
    pinched.attach(pinch);

    touch.step({ { 0, TouchPhase::Began, { 300, 600 } }, { 1, TouchPhase::Began, { 400, 600 } } });
    // Each step widens the finger distance by 20 px and lowers the centre by 5 px, so the pinch
    // and the pan both have something to follow.
    for (int i = 1; i <= 4; ++i)
        touch.step({ { 0, TouchPhase::Moved, { 300.0 - 10 * i, 600.0 + 5 * i } },
            { 1, TouchPhase::Moved, { 400.0 + 10 * i, 600.0 + 5 * i } } });
    ASSERT_EQ(panned.began, 1);
    ASSERT_EQ(pinched.began, 1);

    Gesture::endGesturesOf(picture.get());
    EXPECT_EQ(panned.cancelled, 1);
    EXPECT_EQ(pinched.cancelled, 1);
    // Taken after the cancellation, so any later change from the fingers still down would show as
    // a difference.
    const int changes = panned.changed + pinched.changed;
    touch.step({ { 0, TouchPhase::Moved, { 200, 700 } }, { 1, TouchPhase::Moved, { 500, 700 } } });
    touch.step({ { 0, TouchPhase::Ended, { 200, 700 } }, { 1, TouchPhase::Ended, { 500, 700 } } });
    EXPECT_EQ(panned.changed + pinched.changed, changes) << "the fingers still down are ignored";
    EXPECT_EQ(panned.ended + pinched.ended, 0);

    touch.drag({ 300, 500 }, { 400, 500 }, 5);
    EXPECT_EQ(panned.began, 2) << "a new touch is recognised again";
    EXPECT_EQ(doubleTap.state(), GestureState::Possible) << "the parent's recogniser was not touched";
}

TEST_F(GestureTest, DisposedRecogniserIsSilentAndFreesTheTarget)
{
    auto pan = std::make_shared<PanGesture>(picture);
    Recorder r;
    r.attach(*pan);
    touch.began(0, { 300, 500 });
    touch.moved(0, { 340, 500 });
    ASSERT_EQ(r.began, 1);
    pan->dispose();
    touch.moved(0, { 380, 500 });
    touch.ended(0, { 380, 500 });
    // Unlike endGesturesOf, dispose announces nothing, not even a cancellation, although the pan
    // was running.
    EXPECT_EQ(r.changed + r.ended + r.cancelled, 0);
    EXPECT_FALSE(picture->hasEventListener(display::TouchEvent::TOUCH));
}

TEST_F(GestureTest, AListenerMayDestroyItsRecogniser)
{
    auto swipe = std::make_unique<SwipeGesture>(panel, SwipeUp);
    bool heard = false;
    // The gesture is destroyed while it is still announcing. The flag is set before the reset
    // because the listener may go along with its gesture.
    swipe->addEventListener(GestureEvent::GESTURE_RECOGNIZED, [&](const mvc::EventPtr&) {
        heard = true;
        swipe.reset();
    });
    touch.drag(Centre, Centre + QPointF(0, -300), 6);
    EXPECT_TRUE(heard);
    EXPECT_EQ(swipe, nullptr);
    // A second swipe over the same panel checks that nothing left behind there still calls the
    // destroyed recogniser.
    touch.drag(Centre, Centre + QPointF(0, -300), 6);
}

TEST_F(GestureTest, ARecogniserOutlivingItsTargetIsHarmless)
{
    auto target = std::make_shared<display::Quad>(100, 100);
    screen.stage()->addChild(target);
    PanGesture pan(target);
    target->removeFromParent(true);
    target.reset();
    // The recogniser does not keep its target alive; it reports null once the last owner has let
    // go.
    EXPECT_EQ(pan.target(), nullptr);
    // Null must be accepted even while a recogniser exists whose own target is null.
    Gesture::endGesturesOf(nullptr);
    touch.drag({ 50, 50 }, { 90, 90 }, 4);
    EXPECT_EQ(pan.state(), GestureState::Possible);
}

TEST_F(GestureTest, AThrowingListenerIsLoggedAndTheOthersStillHear)
{
    LogCapture log;
    TapGesture tap(panel);
    int heard = 0;
    // The throwing listener is registered first, so the second one is heard only if the dispatch
    // carries on past the exception. Two taps give two calls and two logged errors.
    tap.addEventListener(
        GestureEvent::GESTURE_RECOGNIZED, [](const mvc::EventPtr&) { throw std::runtime_error("bad"); });
    tap.addEventListener(GestureEvent::GESTURE_RECOGNIZED, [&](const mvc::EventPtr&) { ++heard; });
    touch.tap(Centre);
    touch.wait(1);
    touch.tap(Centre);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(log.count(logging::Level::Error), 2);
}
