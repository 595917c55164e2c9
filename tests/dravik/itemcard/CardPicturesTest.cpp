/*
 * Draws a card on three device profiles and checks it through bounds, sampled pixels and a pixel
 * comparison. Both tests show a fetched list, wait until the first card's picture has loaded, then
 * run 600 ms of manual time before measuring. The first walks one card from closed to details to
 * zoom, each step relying on the state the previous one left. The second draws the same card
 * twice, from the box-sized decode and from the full-size picture, and limits how far the two may
 * differ.
 */
#include "CardFixture.h"

#include "dravik/view/components/itemRenderer/ZoomPanel.h"

#include "platform/runtime/PictureLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace itemcard_test;
using dravik::ItemRenderer;
using dravik::ZoomPanel;

namespace {

class CardPictures : public ::testing::TestWithParam<const char*> { };

// The card closed, with its details open, and the zoom at fit and fully zoomed, saved for review;
// each checked for the parts a shopper must see.
TEST_P(CardPictures, CardDetailsAndZoomOnTheDevice)
{
    const QString device = QString::fromLatin1(GetParam());
    CardStage s(device);
    auto items = s.fetchItems(3);
    s.showList(items);
    auto card = s.cardAt(0);
    ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
    s.run(600);
    const QRectF stage(0, 0, s.screen.width(), s.screen.height());
    auto inside = [&](const platform::display::DisplayObject& o) {
        const QRectF r = o.getBounds(nullptr);
        // Allows one pixel of overhang for rounding: on a 320 wide stage a right edge at 320.6
        // passes and 321.5 fails. A part without width fails wherever it lies.
        return stage.adjusted(-1, -1, 1, 1).contains(r) && r.width() > 0;
    };
    using Part = const platform::display::DisplayObject*;
    for (Part part : std::initializer_list<Part> { card->picture().get(), card->priceBlock().get(),
             card->actions()->likeButton().get(), card->actions()->zoomButton().get(),
             card->priceBlock()->priceContainer()->currentPriceLabel().get() })
        EXPECT_TRUE(inside(*part));
    // The price band is white and the picture shows above it.
    const QRectF band = card->priceBlock()->wrapper()->getBounds(nullptr);
    EXPECT_TRUE(test::colorNear(s.screen.pixel(QPointF(band.right() - 4, band.bottom() - 4)), QColor(Qt::white), 2));
    s.save(QStringLiteral("itemcard_%1_closed").arg(device));

    s.touch.tap(CardStage::centreOf(*card->actions()->openInfoButton()));
    s.run(700);
    ASSERT_TRUE(card->isInfoOpened());
    EXPECT_TRUE(inside(*card->buyButton()));
    EXPECT_TRUE(inside(*card->shareButton()));
    EXPECT_TRUE(inside(*card->closeButton()));
    // Samples 3 pixels above the button's bottom edge instead of its centre: for a height of 40
    // the point lies 17 below the centre.
    EXPECT_TRUE(test::colorNear(s.screen.pixel(CardStage::centreOf(*card->buyButton()) + QPointF(0, card->buyButton()->height() / 2 - 3)),
        QColor(dravik::DravikTheme::COLOR_TURQUOISE), 4));
    s.save(QStringLiteral("itemcard_%1_details_open").arg(device));

    s.touch.tap(CardStage::centreOf(*card->picture()));
    // The panel is looked up on the stage itself, not inside the card, and only exists there once
    // the tap has opened it.
    auto panel = std::dynamic_pointer_cast<ZoomPanel>(s.screen.stage()->getChildByName(ItemRenderer::ZOOM_PANEL_NAME));
    ASSERT_TRUE(panel);
    s.run(400);
    EXPECT_TRUE(inside(*panel->closeButton()));
    s.save(QStringLiteral("itemcard_%1_zoom_fit").arg(device));
    const QPointF middle(s.screen.width() / 2.0, s.screen.height() / 2.0);
    s.touch.tap(middle);
    // No run() separates the two taps, so they follow closely enough to act as a double tap, which
    // zooms in fully.
    s.touch.tap(middle);
    s.run(400);
    EXPECT_DOUBLE_EQ(panel->image()->scaleX(), panel->zoomFactor());
    s.save(QStringLiteral("itemcard_%1_zoom_full").arg(device));
}

// The card's picture is held decoded for its box; drawn, it equals (within small channel
// differences) the same card drawn from the picture at its own size, smooth-scaled by the
// painter as it was before.
TEST_P(CardPictures, APictureDecodedForItsBoxDrawsAsTheOriginalSmoothScaled)
{
    const QString device = QString::fromLatin1(GetParam());
    CardStage s(device);
    s.showList(s.fetchItems(3));
    auto card = s.cardAt(0);
    ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
    s.run(600);
    // Source and decode box are read now, because the picture's source is replaced further down.
    const QUrl source = card->picture()->source();
    auto& cache = dravik::TextureCache::shared();
    const QSize original = cache.originalSize(source);
    const auto decoded = card->picture()->texture();
    const QSize box = card->picture()->decodeBox();
    // Without a real reduction both drawings would use the same size and the comparison would
    // prove nothing.
    ASSERT_LT(decoded->width(), original.width()) << "decoded smaller than the picture";
    EXPECT_EQ(QSize(decoded->width(), decoded->height()), platform::runtime::PictureLoader::fitted(original, box));
    // Clipped to the screen, since copying beyond the image yields blank pixels that match in both
    // copies and would dilute the averages.
    const QRect area = card->picture()->image()->getBounds(nullptr).toAlignedRect().intersected(QRect(0, 0, s.screen.width(), s.screen.height()));
    ASSERT_FALSE(area.isEmpty());
    const QImage fromDecode = s.screen.render().copy(area);
    s.save(QStringLiteral("itemcard_%1_picture_decoded").arg(device));

    // The same card, its picture given at its own size.
    card->picture()->setSource(platform::display::Texture::fromImage(
        platform::runtime::PictureLoader::decode(cache.encoded(source)).image));
    // Confirms that the full-size texture is really in use before the second drawing is taken.
    ASSERT_EQ(card->picture()->texture()->width(), original.width());
    s.run(600);
    const QImage fromOriginal = s.screen.render().copy(area);
    s.save(QStringLiteral("itemcard_%1_picture_original").arg(device));

    ASSERT_EQ(fromDecode.size(), fromOriginal.size());
    int worst = 0;
    qint64 total = 0;
    qint64 off = 0;
    for (int y = 0; y < fromDecode.height(); ++y)
        for (int x = 0; x < fromDecode.width(); ++x) {
            const QColor a = fromDecode.pixelColor(x, y);
            const QColor b = fromOriginal.pixelColor(x, y);
            // A pixel's difference is its largest channel gap: (200, 100, 50) against (190, 104,
            // 50) counts as 10.
            const int d = std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
            worst = std::max(worst, d);
            total += d;
            off += d > 16 ? 1 : 0;
        }
    // Non-zero because the area was asserted not empty. For 300 by 200 pixels, 60000 in all, the
    // limits allow a summed difference of 60000 and 60 pixels more than 16 apart.
    const double pixels = double(fromDecode.width()) * fromDecode.height();
    // Sharp edges of the motif may land a little differently; nothing else.
    EXPECT_LE(total / pixels, 1.0) << "mean channel difference";
    EXPECT_LE(off / pixels, 0.001) << "share of pixels more than 16 apart";
    EXPECT_LE(worst, 40);
}

// The generator ends each test's name with its device instead of an index; such names may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, CardPictures, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return std::string(info.param); });

} // namespace
