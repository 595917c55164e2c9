/*
 * Shows a stage of fixed size in windows of other sizes and checks that drawing, touches and
 * native editors agree on one placement. The fixture puts a red quad at a known spot and a blue
 * one in the far corner, then brings the window to the size of the case. drawnAt() works out
 * independently where a stage point should appear, and the tests compare grabbed pixels, tap
 * positions and editor geometry with it.
 */
#include "support/QtPrinters.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Capabilities.h"
#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StageHost.h"
#include "support/OffscreenStage.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::runtime;
using platform::display::Quad;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

// The stage shown at another size than its own: drawn whole, with its proportions kept, and the
// touches, native editors and their text on the same placement.
namespace {

struct Placement {
    const char* name;
    double scale; // set by the runtime, or 0 for a window resized by hand to the size below
    QSize windowSize;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages.
void PrintTo(const Placement& p, std::ostream* os)
{
    *os << p.name;
}

// A case with a scale sets it before the window is shown; a case with a window size resizes the
// window after showing it, as a user would.
class StageFit : public ::testing::TestWithParam<Placement> {
protected:
    void SetUp() override
    {
        runtime = std::make_unique<Runtime>(*DeviceProfile::byName("iphone5")); // 640 × 1136
        runtime->stage()->addChild(target);
        target->setPosition(200, 400);
        // The stage's far corner: lost when the stage is cropped.
        runtime->stage()->addChild(corner);
        corner->setPosition(600, 1096);
        StageHost& host = runtime->host();
        if (GetParam().scale > 0)
            host.setScale(GetParam().scale);
        host.show();
        if (GetParam().scale <= 0)
            host.resize(GetParam().windowSize);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Lets pending resize and layout events run, so that the tests see the final placement.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        runtime.reset();
        Capabilities::reset();
    }

    // Where a stage point is drawn in the window, computed from the window's size alone.
    QPointF drawnAt(QPointF stagePoint) const
    {
        const QSizeF window = runtime->host().size();
        // The tighter side decides and the rest is split evenly into margins. A 900 by 600 window
        // gives 600 / 1136, about 0.528, so the stage is some 338 wide with about 281 free on
        // either side. A 300 by 1000 window gives 300 / 640 = 0.46875, with 233.75 free above and
        // below.
        const double s = std::min(window.width() / 640, window.height() / 1136);
        const QPointF corner((window.width() - 640 * s) / 2, (window.height() - 1136 * s) / 2);
        return corner + stagePoint * s;
    }

    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<Quad> target = std::make_shared<Quad>(100, 100, 0xFF0000);
    std::shared_ptr<Quad> corner = std::make_shared<Quad>(40, 40, 0x0000FF);
};

} // namespace

TEST_P(StageFit, TheWholeStageIsDrawnScaledAndTouchesReachWhatIsDrawn)
{
    StageHost& host = runtime->host();
    const QImage shot = host.grab().toImage();
    test::savePicture(shot, QStringLiteral("stage-fit-%1").arg(GetParam().name));
    ASSERT_FALSE(shot.isNull());
    // The middle of the red quad, which covers 200 to 300 by 400 to 500. The point at x 320 below
    // lies 20 stage units beyond its right edge.
    const QPoint centre = drawnAt({ 250, 450 }).toPoint();
    EXPECT_EQ(shot.pixelColor(centre), QColor(Qt::red)) << "the control at its drawn place";
    EXPECT_EQ(shot.pixelColor(drawnAt({ 320, 450 }).toPoint()), QColor(Qt::white)) << "and no larger";
    EXPECT_EQ(shot.pixelColor(drawnAt({ 620, 1116 }).toPoint()), QColor(Qt::blue)) << "the far corner shows";

    std::vector<QPointF> seen;
    target->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](const platform::display::TouchEventPtr& e) {
        for (const auto& t : e->getTouches(target.get(), TouchPhase::Began))
            seen.push_back(t->globalLocation());
    });
    QTest::mouseClick(&host, Qt::LeftButton, {}, centre);
    ASSERT_EQ(seen.size(), 1u) << "a tap on the drawn place reaches the control";
    // The click lands on a whole window pixel, which at a scale of 0.469 is about 2.1 stage units
    // wide, so an exact match cannot be expected.
    EXPECT_NEAR(seen.front().x(), 250, 2);
    EXPECT_NEAR(seen.front().y(), 450, 2);
}

TEST_P(StageFit, NativeEditorsStandOnTheirFieldWithTheirTextScaled)
{
    StageHost& host = runtime->host();
    auto* editor = new QLineEdit();
    // The font size is given in stage pixels, as the rectangle is; at half scale the editor must
    // therefore end up with 20 window pixels.
    runtime->nativeOverlay().add(editor, QRectF(200, 400, 100, 100), NativeOverlayLayer::fontOfStagePixels(40));
    const QRect drawn = QRectF(drawnAt({ 200, 400 }), drawnAt({ 300, 500 })).toAlignedRect();
    // One pixel of difference is allowed, since the overlay may round edges differently from
    // toAlignedRect().
    EXPECT_LE((editor->geometry().topLeft() - drawn.topLeft()).manhattanLength(), 1)
        << QDebug::toString(editor->geometry()).toStdString() << " over " << QDebug::toString(drawn).toStdString();
    EXPECT_LE(std::abs(editor->width() - drawn.width()), 1);
    EXPECT_LE(std::abs(editor->height() - drawn.height()), 1);
    EXPECT_EQ(editor->font().pixelSize(), std::lround(40 * host.scale()));

    // Resized again while the editor is open: it follows.
    host.resize(host.width() / 2, host.height());
    // Only the width was halved, so the scale, the margins and the font size may all change at
    // once; the events must run before they are read.
    QCoreApplication::processEvents();
    const QRect after = QRectF(drawnAt({ 200, 400 }), drawnAt({ 300, 500 })).toAlignedRect();
    EXPECT_LE((editor->geometry().topLeft() - after.topLeft()).manhattanLength(), 1)
        << QDebug::toString(editor->geometry()).toStdString() << " over " << QDebug::toString(after).toStdString();
    // A font needs a pixel size of at least 1, however small the window gets.
    EXPECT_EQ(editor->font().pixelSize(), std::max(1L, std::lround(40 * host.scale())));
    delete editor;
}

// Test names cannot contain hyphens, so the two hyphenated case names are spelled out by hand. A
// new case needs its own branch here, or it would also be called "Half".
INSTANTIATE_TEST_SUITE_P(Placements, StageFit,
    ::testing::Values(Placement { "half", 0.5, {} }, Placement { "wide-window", 0, { 900, 600 } },
        Placement { "tall-window", 0, { 300, 1000 } }),
    [](const auto& info) { return std::string(info.param.name) == "wide-window" ? std::string("WideWindow")
                               : std::string(info.param.name) == "tall-window" ? std::string("TallWindow")
                                                                               : std::string("Half"); });

TEST(StageFitOnShow, TheWindowFitsTheScreenAndShowsTheWholeStage)
{
    Runtime runtime(*DeviceProfile::byName("androidphone")); // 1080 × 1920, taller than the screen
    auto corner = std::make_shared<Quad>(40, 40, 0x0000FF);
    runtime.stage()->addChild(corner);
    corner->setPosition(1040, 1880);
    // Goes through the runtime and not through the host as the fixture does, because this call is
    // what picks a scale that fits the screen.
    runtime.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&runtime.host()));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(runtime.host().geometry())) << QDebug::toString(runtime.host().geometry()).toStdString();
    EXPECT_LT(runtime.host().scale(), 1);
    const QImage shot = runtime.host().grab().toImage();
    // The middle of the corner quad, 1040 + 20 by 1880 + 20. It shows blue only if the stage was
    // scaled down and not cropped.
    const QPointF drawn = runtime.host().stageTransform().map(QPointF(1060, 1900));
    EXPECT_EQ(shot.pixelColor(drawn.toPoint()), QColor(Qt::blue));
    runtime.host().hide();
    // There is no fixture here, so the test itself must undo the profile that the runtime applied.
    Capabilities::reset();
}
