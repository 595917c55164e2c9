/*
 * Feeds made-up touches into a stage and checks which objects hear them, in which order and in
 * which phase. The driver turns every call into steps for the stage's touch processor, and the
 * fixture's listeners write what arrives into one list of strings. Because all objects share that
 * list, its order shows both the bubbling from target to parent and the grouping of several
 * touches into one event. Tests with two parts clear the list in between.
 */
#include "support/TouchDriver.h"

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/QtPrinters.h"

using namespace platform::display;

namespace {

// Gives the phase as it appears in the recorded strings. The empty string at the end is for a
// value outside the four phases.
QString phaseName(TouchPhase p)
{
    switch (p) {
    case TouchPhase::Began:
        return QStringLiteral("began");
    case TouchPhase::Moved:
        return QStringLiteral("moved");
    case TouchPhase::Stationary:
        return QStringLiteral("stationary");
    case TouchPhase::Ended:
        return QStringLiteral("ended");
    }
    return {};
}

// Two buttons side by side in a panel; every object records the touches it hears.
class Touches : public ::testing::Test {
protected:
    // Right starts at x 100, where left ends, so (50, 50) hits left and (150, 50) hits right. The
    // recorders are added here, ahead of the listeners that single tests add.
    void SetUp() override
    {
        stage->addChild(panel);
        panel->addChild(left);
        panel->addChild(right);
        panel->setName("panel");
        left->setName("left");
        right->setName("right");
        right->setX(100);
        // The casts give the list one element type; Sprite and Quad pointers together would not
        // deduce to one.
        for (DisplayObject* o : { static_cast<DisplayObject*>(panel.get()),
                 static_cast<DisplayObject*>(left.get()), static_cast<DisplayObject*>(right.get()) })
            o->addEventListener<TouchEvent>(TouchEvent::TOUCH, [this, o](const TouchEventPtr& e) {
                // One event can carry several touches, and each becomes an entry "name:id:phase",
                // such as "panel:1:began".
                for (const auto& t : e->getTouches(o))
                    heard
                        << QStringLiteral("%1:%2:%3").arg(o->name()).arg(t->id()).arg(phaseName(t->phase()));
            });
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> left = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> right = std::make_shared<Quad>(100, 100);
    // Built from the stage, so it has to stay declared after it.
    test::TouchDriver touch { stage };
    QStringList heard;
};

} // namespace

TEST_F(Touches, ASequenceReachesTheObjectHitAndBubbles)
{
    touch.began(0, { 50, 50 });
    touch.moved(0, { 60, 50 });
    touch.ended(0, { 60, 50 });
    EXPECT_EQ(heard,
        QStringList({ "left:0:began", "panel:0:began", "left:0:moved", "panel:0:moved", "left:0:ended",
            "panel:0:ended" }));
    EXPECT_EQ(stage->touchProcessor().activeTouchCount(), 0);
}

TEST_F(Touches, ATouchKeepsItsTargetUntilItEnds)
{
    std::shared_ptr<Touch> last;
    left->addEventListener<TouchEvent>(
        TouchEvent::TOUCH, [&](const TouchEventPtr& e) { last = e->getTouch(left.get()); });
    // The drag leaves both buttons, yet left goes on hearing the touch right up to its end.
    touch.drag({ 50, 50 }, { 350, 350 }, 3);
    EXPECT_EQ(heard.filter("right").size(), 0) << "moving over another object does not retarget";
    EXPECT_EQ(heard.last(), "panel:0:ended");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->target().get(), left.get());
    EXPECT_EQ(last->globalLocation(), QPointF(350, 350));
    // Left and its panel both sit at the origin without scale, so the local point equals the
    // global one.
    EXPECT_EQ(last->getLocation(left.get()), QPointF(350, 350));
    EXPECT_EQ(last->getMovement(nullptr), QPointF(0, 0)) << "the end step did not move";
}

TEST_F(Touches, TheTargetIsKeptWhenItIsTakenOffTheStage)
{
    touch.began(0, { 50, 50 });
    left->removeFromParent();
    touch.ended(0, { 50, 50 });
    EXPECT_EQ(heard, QStringList({ "left:0:began", "panel:0:began", "left:0:ended", "panel:0:ended" }))
        << "the touch still reaches its target and the parents it had when it began";
}

TEST_F(Touches, TwoFingersOnTwoObjects)
{
    touch.began(0, { 50, 50 });
    touch.began(1, { 150, 50 });
    // The second finger makes a new step in which the first one rests. The panel is an ancestor of
    // both targets but hears a single event holding both touches, the new one first. That is why
    // no panel entry follows left's at the end.
    EXPECT_EQ(heard,
        QStringList({ "left:0:began", "panel:0:began", "right:1:began", "panel:1:began", "panel:0:stationary",
            "left:0:stationary" }));
    heard.clear();
    // Both fingers move in one step. The panel's event comes after left's, its first target, and
    // is not repeated after right's.
    touch.step({ { 0, TouchPhase::Moved, { 40, 50 } }, { 1, TouchPhase::Moved, { 160, 50 } } });
    EXPECT_EQ(heard, QStringList({ "left:0:moved", "panel:0:moved", "panel:1:moved", "right:1:moved" }))
        << "one event per object and step";
    heard.clear();
    touch.ended(0, { 40, 50 });
    touch.ended(1, { 160, 50 });
    EXPECT_TRUE(heard.contains("left:0:ended"));
    EXPECT_TRUE(heard.contains("right:1:ended"));
    // Lifting the first finger is a step too, and the second finger takes part in it as
    // stationary.
    EXPECT_TRUE(heard.contains("right:1:stationary"));
    EXPECT_EQ(stage->touchProcessor().activeTouchCount(), 0);
}

TEST_F(Touches, StopPropagationKeepsTheTouchFromTheParents)
{
    // Stopping the event affects the parents only: the recorder on the same button still writes
    // its entries.
    left->addEventListener<TouchEvent>(
        TouchEvent::TOUCH, [](const TouchEventPtr& e) { e->stopPropagation(); });
    touch.tap({ 50, 50 });
    EXPECT_EQ(heard, QStringList({ "left:0:began", "left:0:ended" }));
}

TEST_F(Touches, TapCountGrowsForQuickTapsInOnePlace)
{
    std::vector<int> counts;
    left->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](const TouchEventPtr& e) {
        // Asking for the began phase counts each tap once, as its end raises an event as well.
        if (auto t = e->getTouch(left.get(), TouchPhase::Began))
            counts.push_back(t->tapCount());
    });
    touch.tap({ 50, 50 });
    touch.tap({ 52, 50 });
    touch.wait(1.0);
    touch.tap({ 52, 50 });
    touch.tap({ 90, 90 });
    // The second tap is 2 pixels from the first and follows at once, so it counts 2. The third
    // comes after the wait and starts again at 1. The fourth is quick but about 55 pixels away,
    // which also starts again at 1.
    EXPECT_EQ(counts, std::vector<int>({ 1, 2, 1, 1 }));
}

TEST_F(Touches, StrayPointsAreIgnored)
{
    // Point 7 never began, so it has no target and neither its move nor its end is reported.
    touch.moved(7, { 50, 50 });
    touch.ended(7, { 50, 50 });
    EXPECT_TRUE(heard.isEmpty());
    touch.began(0, { 50, 50 });
    // Cancelling reports an end to the target and its parents, so listeners that track a press are
    // not left waiting for one.
    stage->touchProcessor().cancelAll();
    EXPECT_EQ(heard.last(), "panel:0:ended");
}
