#include "CardFixture.h"

#include "dravik/view/components/itemRenderer/ZoomPanel.h"
#include "support/EventRecording.h"
#include "support/OffscreenStage.h"

#include "platform/runtime/PictureLoader.h"

#include <gtest/gtest.h>

using namespace itemcard_test;
using dravik::ItemRenderer;
using dravik::ZoomPanel;
using platform::display::TouchPhase;

namespace {

// A card on a 720 x 1280 stage whose picture is the shop's 1080 x 1080 one, and its zoom panel
// once the entry animation has run.
class ZoomPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.showList(s.fetchItems(2));
        card = s.cardAt(0);
        ASSERT_TRUE(card);
        ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
        s.run(400);
        recordEvents(*s.list, events, { ItemRenderer::ZOOM_PANEL_SHOWED, ItemRenderer::ZOOM_PANEL_CLOSED });
    }
    std::shared_ptr<ZoomPanel> openPanel(bool settle = true)
    {
        card->openZoom();
        auto p = std::dynamic_pointer_cast<ZoomPanel>(s.screen.stage()->getChildByName(ItemRenderer::ZOOM_PANEL_NAME));
        if (settle)
            s.run(400);
        return p;
    }
    double scale() const { return panel->image()->scaleX(); }
    QPointF topLeft() const { return { panel->image()->x(), panel->image()->y() }; }
    void doubleTap(const QPointF& at = { 360, 640 })
    {
        s.touch.tap(at);
        s.touch.tap(at);
    }
    // Two fingers about the stage's centre from one distance apart to another, in small steps;
    // lifted at the end unless told not to.
    void pinch(double from, double to, int moves, bool lift = true)
    {
        const QPointF c(360, 640);
        auto at = [&](double d, int finger) { return c + QPointF(finger ? d / 2 : -d / 2, 0); };
        s.touch.step({ { 0, TouchPhase::Began, at(from, 0) }, { 1, TouchPhase::Began, at(from, 1) } });
        for (int i = 1; i <= moves; ++i) {
            const double d = from + (to - from) * i / moves;
            s.touch.step({ { 0, TouchPhase::Moved, at(d, 0) }, { 1, TouchPhase::Moved, at(d, 1) } });
        }
        if (lift)
            release(to);
    }
    void release(double distance)
    {
        const QPointF c(360, 640);
        s.touch.step({ { 0, TouchPhase::Ended, c - QPointF(distance / 2, 0) },
            { 1, TouchPhase::Ended, c + QPointF(distance / 2, 0) } });
    }
    int closedEvents() const { return eventTypesOf(events).count(ItemRenderer::ZOOM_PANEL_CLOSED); }

    CardStage s { QStringLiteral("androidphone"), QSize(720, 1280) };
    dravik::ItemRendererPtr card;
    std::shared_ptr<ZoomPanel> panel;
    QList<platform::mvc::EventPtr> events;
};

constexpr double kMax = 4.0 * 720 / 1080;

TEST_F(ZoomPanelTest, OpensAtFitAndDoubleTapsToTheMaximumAndBack)
{
    panel = openPanel(false);
    ASSERT_TRUE(panel);
    // Laid out at the picture's own size from the start, whatever decode stands in for it.
    ASSERT_EQ(panel->pictureSize(), QSizeF(1080, 1080));
    EXPECT_EQ(panel->state(), ZoomPanel::State::Entering);
    EXPECT_EQ(panel->zoomFactor(), 1);
    EXPECT_EQ(panel->scaleX(), 0);
    s.run(400);
    EXPECT_EQ(panel->state(), ZoomPanel::State::Open);
    EXPECT_DOUBLE_EQ(panel->zoomFactor(), kMax);
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(topLeft(), QPointF(-180, 100));

    doubleTap();
    s.run(400);
    EXPECT_NEAR(scale(), 2.667, 1e-3);
    EXPECT_NEAR(topLeft().x(), -1080, 1e-6);
    EXPECT_NEAR(topLeft().y(), -800, 1e-6);

    doubleTap();
    s.run(400);
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(topLeft(), QPointF(-180, 100));
}

TEST_F(ZoomPanelTest, APinchStopsAtTheCapAndSettlesAtTheMaximum)
{
    panel = openPanel();
    pinch(200, 1000, 400, false);
    EXPECT_GT(scale(), kMax);
    EXPECT_LE(scale(), kMax + ZoomPanel::SCALE_MORE_LIMIT);
    release(1000);
    s.run(400);
    EXPECT_NEAR(scale(), kMax, 1e-9);
    EXPECT_NEAR(topLeft().x(), -1080, 1e-6);
    EXPECT_NEAR(topLeft().y(), -800, 1e-6);
}

TEST_F(ZoomPanelTest, APinchBelowFitSettlesBackToFit)
{
    panel = openPanel();
    pinch(400, 384, 40, false);
    EXPECT_NEAR(scale(), 0.96, 1e-6);
    pinch(384, 300, 40, false); // beyond the tolerance: dropped
    EXPECT_GE(scale(), 1 - ZoomPanel::SCALE_MORE_LIMIT);
    release(300);
    s.run(400);
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(topLeft(), QPointF(-180, 100));
}

TEST_F(ZoomPanelTest, APanIsHeldInsideThePictureOnEachAxis)
{
    panel = openPanel();
    // At fit the picture is wider than the stage, so it pans sideways; it is lower than the stage,
    // so it stays centred up and down.
    s.touch.drag({ 300, 600 }, { 700, 900 }, 10);
    EXPECT_EQ(topLeft(), QPointF(0, 100));
    s.touch.drag({ 700, 600 }, { 100, 600 }, 10);
    EXPECT_EQ(topLeft(), QPointF(720 - 1080, 100));

    // At scale 2 a pan right beyond the picture's left edge stops with that edge at 0.
    doubleTap();
    s.run(400);
    pinch(400, 400 * 2 / kMax, 60);
    s.run(400);
    ASSERT_NEAR(scale(), 2, 1e-6);
    s.touch.drag({ 100, 640 }, { 700, 640 }, 10);
    s.touch.drag({ 100, 640 }, { 700, 640 }, 10);
    EXPECT_EQ(topLeft().x(), 0);
    s.touch.drag({ 300, 900 }, { 300, 100 }, 10);
    s.touch.drag({ 300, 900 }, { 300, 100 }, 10);
    s.touch.drag({ 300, 900 }, { 300, 100 }, 10);
    EXPECT_NEAR(topLeft().y(), 1280 - 1080 * scale(), 1e-6);
}

TEST_F(ZoomPanelTest, TheZoomLimitComesFromTheShorterSides)
{
    panel = std::make_shared<ZoomPanel>();
    panel->setTexture(platform::display::Texture::fromColor(3000, 4000, QColor(0xE5C35B)));
    panel->setItemRenderer(card);
    s.screen.stage()->addChild(panel);
    s.run(400);
    EXPECT_NEAR(panel->zoomFactor(), 3000.0 / 1440, 1e-9);
}

TEST_F(ZoomPanelTest, TheCloseButtonTellsTheCardAtOnceAndThePanelLeavesAfterItsAnimation)
{
    panel = openPanel();
    s.touch.tap(CardStage::centreOf(*panel->closeButton()));
    EXPECT_EQ(closedEvents(), 1);
    EXPECT_EQ(panel->state(), ZoomPanel::State::Closing);
    EXPECT_EQ(panel->parent(), s.screen.stage().get());
    s.run(350);
    EXPECT_EQ(panel->state(), ZoomPanel::State::Gone);
    EXPECT_EQ(panel->parent(), nullptr);
    // Closing again (the back key after the button) changes nothing.
    panel->exitHandler();
    EXPECT_EQ(closedEvents(), 1);
}

TEST_F(ZoomPanelTest, AClosingDuringTheEntryLeavesNoGesturesBehind)
{
    panel = openPanel(false);
    s.run(100);
    panel->exitHandler();
    panel->exitHandler();
    s.run(600);
    EXPECT_EQ(panel->state(), ZoomPanel::State::Gone);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(closedEvents(), 1);
    // A second zoom can open now.
    EXPECT_TRUE(openPanel());
}

TEST_F(ZoomPanelTest, ThePanelKeepsItsPictureWhenTheScreenUnderItGoes)
{
    panel = openPanel();
    const auto texture = panel->texture();
    const QString sourceOfPicture = card->picture()->source().toString();
    std::weak_ptr<ItemRenderer> weakCard = card;
    card.reset();
    s.list->removeFromParent(true);
    s.list.reset();
    EXPECT_TRUE(weakCard.expired());
    s.run(100);
    ASSERT_EQ(panel->texture(), texture);
    // The cache counts the picture as shown while the panel shows it.
    const QUrl source(sourceOfPicture);
    EXPECT_EQ(dravik::TextureCache::shared().shownCount(source), 1);
    EXPECT_FALSE(texture->image().isNull());
    // The picture still shows: the middle of the stage is the picture, not the background.
    EXPECT_FALSE(test::colorNear(s.screen.pixel(360, 640), QColor(0xF2F2F2), 2));
    panel->exitHandler();
    s.run(400);
    EXPECT_EQ(panel->state(), ZoomPanel::State::Gone);
    EXPECT_EQ(dravik::TextureCache::shared().shownCount(source), 0);
}

// While the panel grows and shrinks the picture is drawn cheaply for each frame's size; what shows
// is what the picture at rest at that size shows, but for small differences in its fine detail.
TEST_F(ZoomPanelTest, TheOpeningAndClosingFramesShowWhatThePictureAtRestShows)
{
    panel = openPanel(false);
    const auto compare = [&](const QString& name) {
        const QImage moving = s.screen.lastImage();
        const QImage still = s.screen.render();
        test::savePicture(moving, name + QStringLiteral("-moving"));
        test::savePicture(still, name + QStringLiteral("-still"));
        const QRect picture = panel->image()->getBounds(nullptr).toAlignedRect() & QRect(0, 0, 720, 1280);
        double sum = 0;
        int far = 0;
        int count = 0;
        for (int y = picture.top(); y <= picture.bottom(); y += 3)
            for (int x = picture.left(); x <= picture.right(); x += 3) {
                const QColor a = moving.pixelColor(x, y);
                const QColor b = still.pixelColor(x, y);
                const int d = std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
                sum += d;
                far += d > 48 ? 1 : 0;
                ++count;
            }
        ASSERT_GT(count, 100) << name.toStdString();
        EXPECT_LT(sum / count, 4.0) << name.toStdString();
        EXPECT_LT(double(far) / count, 0.02) << name.toStdString();
    };
    for (const int ms : { 100, 50, 50 }) {
        s.run(ms);
        ASSERT_EQ(panel->state(), ZoomPanel::State::Entering);
        compare(QStringLiteral("zoom-opening-%1").arg(panel->scaleX(), 0, 'f', 2));
    }
    s.run(400);
    panel->exitHandler();
    for (const int ms : { 100, 100 }) {
        s.run(ms);
        ASSERT_EQ(panel->state(), ZoomPanel::State::Closing);
        compare(QStringLiteral("zoom-closing-%1").arg(panel->scaleX(), 0, 'f', 2));
    }
}

// The card holds its picture decoded for its box (720 px on this stage); the zoom decodes the
// original for itself, shows it in full detail while open, and lets it go once closed.
TEST_F(ZoomPanelTest, TheZoomShowsTheOriginalWhileOpenAndLetsItGoAfter)
{
    const QUrl source = card->picture()->source();
    auto& cache = dravik::TextureCache::shared();
    ASSERT_EQ(card->picture()->texture()->width(), 720);
    ASSERT_EQ(cache.originalSize(source), QSize(1080, 1080));
    const int downloads = cache.fetchCount();

    panel = openPanel(false);
    ASSERT_TRUE(s.waitForPictures([&] { return panel->texture() && panel->texture()->width() == 1080; }));
    s.run(400);
    const auto original = panel->texture();
    // The original's own pixels, not an enlarged decode.
    EXPECT_EQ(original->image(), platform::runtime::PictureLoader::decode(cache.encoded(source)).image);
    EXPECT_EQ(cache.fetchCount(), downloads) << "decoded from what the cache keeps, not downloaded";
    EXPECT_EQ(card->picture()->texture()->width(), 720) << "the card keeps its own decode";

    // At the maximum, one pixel of the original spans 2.667 of the stage: drawn from the original,
    // the stage shows it as the original scaled by that much.
    doubleTap();
    s.run(400);
    ASSERT_NEAR(scale(), kMax, 1e-9);
    s.screen.render();
    const QImage expected = original->image().scaled(qRound(1080 * kMax), qRound(1080 * kMax), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPoint at(qRound(-topLeft().x()), qRound(-topLeft().y()));
    int far = 0;
    for (int y = 400; y < 880; y += 7)
        for (int x = 100; x < 620; x += 7)
            far += test::colorNear(s.screen.pixel(x, y), expected.pixelColor(at + QPoint(x, y)), 12) ? 0 : 1;
    EXPECT_LE(far, 20) << "the zoomed stage differs from the original enlarged";

    panel->exitHandler();
    s.run(600);
    EXPECT_EQ(panel->state(), ZoomPanel::State::Gone);
    EXPECT_EQ(panel->texture(), nullptr);
    EXPECT_EQ(original.use_count(), 1) << "nothing but this test holds the original now";
    EXPECT_EQ(cache.shownCount(source), 1) << "the card's count alone";
    EXPECT_EQ(card->picture()->texture()->width(), 720);
}

} // namespace
