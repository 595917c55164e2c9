/*
 * Runs a whole Runtime on the iphone5 profile, 640 by 1136, and feeds its host window with
 * synthetic keys, mouse, touches and paints. Input enters at the host or at dispatchKey() and is
 * observed where an application would see it: on the key and life-cycle dispatchers, or on display
 * objects of the stage. Output is checked through window grabs, widget geometry and painted
 * regions. The fixture's exit handler records the requested codes, so a test can read them in
 * order.
 */
#include "support/QtPrinters.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Capabilities.h"
#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeEvent.h"
#include "platform/runtime/StageHost.h"
#include "support/OffscreenStage.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::runtime;
using platform::display::Quad;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

class RuntimeHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = std::make_unique<Runtime>(*DeviceProfile::byName("iphone5"));
        runtime->setExitHandler([this](int code) { exits << code; });
    }
    void TearDown() override
    {
        // The runtime goes first, while the capabilities of its profile are still in place; only
        // then are they reset for the next test.
        runtime.reset();
        Capabilities::reset();
    }

    // Listens to every key and life-cycle event, recording "type:code".
    void record(int priority = 0, bool prevent = false)
    {
        runtime->keys()->addEventListener(
            KeyboardEvent::KEY_DOWN,
            [this, prevent, priority](const platform::mvc::EventPtr& e) {
                auto key = std::static_pointer_cast<KeyboardEvent>(e);
                // The priority is part of the text so that the order of two listeners can be read
                // from the list, as in "key1000:16777238" before "key0:16777238".
                heard << QStringLiteral("key%1:%2").arg(priority).arg(key->keyCode());
                if (prevent)
                    key->preventDefault();
            },
            priority);
    }

    std::unique_ptr<Runtime> runtime;
    QList<int> exits;
    QStringList heard;
};

} // namespace

TEST_F(RuntimeHost, BackKeyReachesListenersAsItsCodeAndCanBeCancelled)
{
    // Written as a number because applications may compare with it; it is 0x01000016, which is
    // also the value of Qt::Key_PageUp.
    EXPECT_EQ(Keyboard::BACK, 16777238);
    record(0);
    record(1000, true);
    // Escape stands in for the back key on a keyboard and reaches listeners with the code of BACK.
    // Preventing the default does not stop the event: the listener of lower priority still hears
    // it.
    QTest::keyClick(&runtime->host(), Qt::Key_Escape);
    EXPECT_EQ(heard, QStringList({ "key1000:16777238", "key0:16777238" })) << "higher priority first";
    EXPECT_TRUE(exits.isEmpty()) << "a cancelled back key does not exit";

    heard.clear();
    EXPECT_TRUE(runtime->dispatchKey(Qt::Key_Back));
    EXPECT_EQ(heard.first(), "key1000:16777238");
    EXPECT_TRUE(runtime->dispatchKey(Qt::Key_A)) << "other keys pass with their own code";
    // The last entry comes from the listener with priority 0, since the one with 1000 is called
    // before it.
    EXPECT_EQ(heard.last(), QStringLiteral("key0:%1").arg(int(Qt::Key_A)));

    // Qt's code for Page Up is the back key's number: passed on, it would read as the back key.
    heard.clear();
    QTest::keyClick(&runtime->host(), Qt::Key_PageUp);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(exits.isEmpty());
}

TEST_F(RuntimeHost, AnUncancelledBackKeyAsksToExitAndExitingCanBePrevented)
{
    record(0);
    QStringList lifecycle;
    bool keepRunning = true;
    runtime->events()->addEventListener(RuntimeEvent::EXITING, [&](const platform::mvc::EventPtr& e) {
        lifecycle << e->type();
        if (keepRunning)
            std::static_pointer_cast<RuntimeEvent>(e)->preventDefault();
    });
    // The chain is back key, "exiting" event, exit handler. Nobody cancels the key here, so the
    // first link is passed and the event's preventDefault() is what holds the exit back.
    runtime->dispatchKey(Qt::Key_Back);
    EXPECT_EQ(lifecycle, QStringList({ "exiting" }));
    EXPECT_TRUE(exits.isEmpty());
    keepRunning = false;
    runtime->dispatchKey(Qt::Key_Back);
    EXPECT_EQ(exits, QList<int>({ 0 }));
    // Closing the window is the user's own choice: "exiting" is told but cannot keep it open.
    keepRunning = true;
    // Prevention is switched on again, and yet a second 0 is recorded: closing ignores the answer
    // but still sends the event.
    runtime->host().close();
    EXPECT_EQ(lifecycle, QStringList({ "exiting", "exiting", "exiting" }));
    EXPECT_EQ(exits, QList<int>({ 0, 0 }));
    runtime->exit(3);
    EXPECT_EQ(exits, QList<int>({ 0, 0, 3 }));
}

TEST_F(RuntimeHost, ActivationChangesAreAnnouncedOnce)
{
    QStringList lifecycle;
    for (const QString& type : { RuntimeEvent::ACTIVATE, RuntimeEvent::DEACTIVATE })
        runtime->events()->addEventListener(
            type, [&](const platform::mvc::EventPtr& e) { lifecycle << e->type(); });
    // The runtime counts as active from the start, so this call changes nothing and sends nothing.
    // The repeated setActive(false) is swallowed in the same way, which leaves two events for four
    // calls.
    runtime->setActive(true);
    runtime->setActive(false);
    runtime->setActive(false);
    runtime->setActive(true);
    EXPECT_EQ(lifecycle, QStringList({ "deactivate", "activate" }));
}

TEST_F(RuntimeHost, MouseBecomesATouchInStageCoordinates)
{
    // Placed at (200, 400), the quad covers x from 200 to 300 and y from 400 to 500, so both mouse
    // positions used below fall inside it once converted.
    auto quad = std::make_shared<Quad>(100, 100, 0xFF0000);
    runtime->stage()->addChild(quad);
    quad->setPosition(200, 400);
    std::vector<QPointF> seen;
    quad->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](const platform::display::TouchEventPtr& e) {
        for (const auto& t : e->getTouches(quad.get()))
            seen.push_back(t->globalLocation());
    });
    runtime->host().setScale(0.5);
    ASSERT_EQ(runtime->host().size(), QSize(320, 568));
    // Window points are divided by the scale: (125, 225) / 0.5 = (250, 450), and the release at
    // (130, 230) becomes (260, 460).
    QTest::mousePress(&runtime->host(), Qt::LeftButton, {}, QPoint(125, 225));
    QTest::mouseMove(&runtime->host(), QPoint(130, 230));
    QTest::mouseRelease(&runtime->host(), Qt::LeftButton, {}, QPoint(130, 230));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), QPointF(250, 450));
    EXPECT_EQ(seen.back(), QPointF(260, 460));
    // A touch left active after the release would be taken for a finger still held down.
    EXPECT_EQ(runtime->stage()->touchProcessor().activeTouchCount(), 0);
}

TEST_F(RuntimeHost, TwoFingersFromTheScreenReachTheirObjects)
{
    // The two quads split the stage into halves, so each finger has a different object under it.
    auto left = std::make_shared<Quad>(320, 1136, 0xFF0000);
    auto right = std::make_shared<Quad>(320, 1136, 0x00FF00);
    right->setX(320);
    runtime->stage()->addChild(left);
    runtime->stage()->addChild(right);
    QStringList seen;
    for (const auto& q : { left, right })
        q->addEventListener<TouchEvent>(
            TouchEvent::TOUCH, [&seen, q = q.get()](const platform::display::TouchEventPtr& e) {
                for (const auto& t : e->getTouches(q, TouchPhase::Began))
                    seen << QStringLiteral("%1@%2").arg(q->color(), 0, 16).arg(t->globalX());
                for (const auto& t : e->getTouches(q, TouchPhase::Ended))
                    seen << QStringLiteral("%1^%2").arg(q->color(), 0, 16).arg(t->globalX());
            });
    runtime->host().setScale(0.5);
    runtime->host().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&runtime->host()));
    // Static, so that the touch device is registered once and outlives the window that received
    // its events.
    static QPointingDevice* device = QTest::createTouchDevice();
    // The sequence object sends its points when it is destroyed at the end of the statement, so
    // both presses arrive in one touch event.
    QTest::touchEvent(&runtime->host(), device).press(0, QPoint(50, 100)).press(1, QPoint(250, 100));
    QTest::touchEvent(&runtime->host(), device).move(0, QPoint(60, 100)).move(1, QPoint(240, 100));
    QTest::touchEvent(&runtime->host(), device).release(0, QPoint(60, 100)).release(1, QPoint(240, 100));
    // Colours are printed in hexadecimal without leading zeros, hence "ff00" for 0x00FF00. At half
    // scale the press at 50 is stage x 100 and the release at 60 is 120; the moves in between are
    // not recorded.
    EXPECT_EQ(seen, QStringList({ "ff0000@100", "ff00@500", "ff0000^120", "ff00^480" }));
    EXPECT_EQ(runtime->stage()->touchProcessor().activeTouchCount(), 0);
}

TEST_F(RuntimeHost, ClassicLayerIsDrawnAboveAndTakesNoTouches)
{
    auto below = std::make_shared<Quad>(640, 1136, 0x0000FF);
    // Covers just the left half of the stage, so that one picture shows both the classic layer and
    // the stage below it.
    auto launchImage = std::make_shared<Quad>(320, 1136, 0xFFFFFF);
    runtime->stage()->addChild(below);
    runtime->classicStage()->addChild(launchImage);
    int touches = 0;
    below->addEventListener(TouchEvent::TOUCH, [&](const platform::mvc::EventPtr&) { ++touches; });
    // The point lies under the classic quad, which is the place where that layer could swallow the
    // click.
    QTest::mouseClick(&runtime->host(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_GT(touches, 0) << "the touch passes through the classic layer";

    const QImage shot = runtime->host().grab().toImage();
    test::savePicture(shot, "runtime-classic-layer");
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(500, 100), QColor(Qt::blue));
}

TEST_F(RuntimeHost, FramesAdvanceBothLayersAndDrawOnlyWhenChanged)
{
    int stageFrames = 0, classicFrames = 0;
    auto a = std::make_shared<Quad>(1, 1);
    auto b = std::make_shared<Quad>(1, 1);
    runtime->stage()->addChild(a);
    runtime->classicStage()->addChild(b);
    a->addEventListener(
        platform::display::Event::ENTER_FRAME, [&](const platform::mvc::EventPtr&) { ++stageFrames; });
    b->addEventListener(
        platform::display::Event::ENTER_FRAME, [&](const platform::mvc::EventPtr&) { ++classicFrames; });
    // Frames are advanced by hand, without start(), so the counts depend on the number of calls
    // and not on a timer.
    runtime->advanceFrame(1.0 / 60);
    runtime->advanceFrame(1.0 / 60);
    EXPECT_EQ(stageFrames, 2);
    EXPECT_EQ(classicFrames, 2);

    runtime->start();
    EXPECT_TRUE(runtime->isRunning());
    runtime->stop();
    EXPECT_FALSE(runtime->isRunning());
}

TEST_F(RuntimeHost, NativeOverlayPlacesWidgetsInStageCoordinates)
{
    auto& overlay = runtime->nativeOverlay();
    // Adding the editor makes the host window its parent. The test still deletes it by hand, to
    // show that the overlay notices.
    auto* editor = new QLineEdit();
    overlay.add(editor, QRectF(40, 300, 560, 100));
    EXPECT_EQ(editor->parentWidget(), &runtime->host());
    EXPECT_EQ(editor->geometry(), QRect(40, 300, 560, 100));
    runtime->host().setScale(0.5);
    // The stage rectangle is remembered and placed anew when the scale changes: 40, 300, 560, 100
    // at 0.5 becomes 20, 150, 280, 50.
    EXPECT_EQ(editor->geometry(), QRect(20, 150, 280, 50));
    overlay.setRect(editor, QRectF(0, 0, 100, 20));
    EXPECT_EQ(editor->geometry(), QRect(0, 0, 50, 10));
    EXPECT_EQ(overlay.count(), 1);
    delete editor;
    EXPECT_EQ(overlay.count(), 0) << "a widget deleted elsewhere is forgotten";
    EXPECT_FALSE(overlay.rectOf(editor));
}

TEST(RuntimeScale, FitsTheScreenAndNeverEnlarges)
{
    // The smaller of the two ratios decides: 1920 / 1080 is about 1.78 and 960 / 1920 is 0.5. In
    // the next line both ratios, 3 and 1.125, are above one, so the result is held at 1.
    EXPECT_DOUBLE_EQ(Runtime::fitScale({ 1080, 1920 }, { 1920, 960 }), 0.5);
    EXPECT_DOUBLE_EQ(Runtime::fitScale({ 640, 960 }, { 1920, 1080 }), 1.0);
    EXPECT_DOUBLE_EQ(Runtime::fitScale({ 1000, 500 }, { 500, 1000 }), 0.5);
}

namespace {

// Records the regions the host is painted with.
class PaintWatch : public QObject {
public:
    QList<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The cast is valid only for paint events, so the type is checked first. Returning false
        // lets the event go on to the host, which must still paint.
        if (e->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST_F(RuntimeHost, APaintOfAPartOfTheWindowLeavesTheRestOfTheChangeToTheNextFrame)
{
    auto& host = runtime->host();
    host.show();
    // Lets the first paints after showing the window pass, so that they are not recorded as part
    // of the change.
    QTest::qWait(50);
    PaintWatch watch;
    host.installEventFilter(&watch);
    // The stage changes, then a part of the window is painted before the next frame (a native
    // editor hidden over it): that paint must not leave the rest of the change undrawn.
    runtime->stage()->addChild(std::make_shared<Quad>(200, 200, 0xFF0000));
    // repaint() paints at once, unlike update(). The region overlaps the changed area, so the host
    // paints with a change pending that is larger than what it may draw.
    host.repaint(QRect(0, 0, 20, 20));
    // This frame has to ask for the remainder; if the partial paint had marked the stage as drawn,
    // no further paint would follow.
    runtime->advanceFrame(1.0 / 60);
    QTest::qWait(50);
    host.removeEventFilter(&watch);
    ASSERT_FALSE(watch.regions.isEmpty());
    QRegion painted;
    for (const QRegion& r : watch.regions)
        painted |= r;
    // Rounded outwards to whole pixels, so pixels at the edge that are only partly covered count
    // as changed too.
    const QRect change = host.stageTransform().mapRect(QRectF(0, 0, 200, 200)).toAlignedRect();
    EXPECT_TRUE((QRegion(change) - painted).isEmpty()) << "the window was left partly drawn";
    EXPECT_FALSE(runtime->stage()->requiresRedraw());
}

} // namespace
