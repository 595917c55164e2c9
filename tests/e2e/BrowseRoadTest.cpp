#include "Road.h"

#include "support/QtPrinters.h"

#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"
#include "dravik/view/consts/ScreensNames.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "platform/display/Painter.h"
#include "platform/runtime/PictureLoader.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StageHost.h"
#include "support/OffscreenStage.h"

#include <QPainter>

using namespace dravik;

namespace e2e {
namespace {

class BrowseRoad : public Road {
protected:
    // The item ids of the rows that show on the stage, in display order.
    QStringList tileIds()
    {
        QStringList ids;
        for (auto* row : rowsWithItems())
            ids << row->data().as<ItemVO>()->id();
        return ids;
    }
    // Item pages the stand-in was asked for, by their skip values.
    QStringList pagesAsked()
    {
        QStringList skips;
        for (const auto& r : standin.requestsTo(QStringLiteral("/api/items")))
            skips << r.param(QStringLiteral("skip")).value_or(QString());
        return skips;
    }
    // The current card stands whole on the stage: its price band ends on the stage's bottom edge
    // and its picture stands above the band.
    void expectCardWhole(const QString& where)
    {
        const ItemRenderer* card = currentCard();
        ASSERT_TRUE(card) << where.toStdString();
        const QRectF price = AppRun::boundsOf(*card->priceBlock());
        const QRectF picture = AppRun::boundsOf(*card->picture());
        EXPECT_NEAR(price.bottom(), app->height(), 1) << where.toStdString() << ": the price band is not on the bottom edge";
        EXPECT_LE(picture.bottom(), price.top() + 1) << where.toStdString() << ": the picture slips under the price band";
        EXPECT_GE(picture.top(), AppRun::boundsOf(*card).top() - 1) << where.toStdString();
    }
    void swipeToNextCard()
    {
        app->swipe({ app->width() * 0.85, app->height() * 0.45 }, { app->width() * 0.15, app->height() * 0.45 }, 6);
        app->seconds(0.6);
    }
};

// launch → home page → side menu → a category → grid → a tile → its card → details by a swipe up
// → zoom → close → back to the grid at that tile's row → cards, swiped to the next page, which is
// asked for once → back key to the home page.
// The zoom at rest at fit, drawn as the window draws it: the original smooth-scaled to its size
// on the window, within small channel differences (on a window with fewer pixels than the stage
// it is drawn from a decode at that size).
void expectZoomAtFitAsTheOriginal(AppRun& a)
{
    const auto zooms = a.visible<ZoomPanel>();
    ASSERT_EQ(zooms.size(), 1u);
    ZoomPanel& zoom = *zooms.front();
    const QUrl source = a.visible<ItemRenderer>().front()->picture()->source();
    const QImage original = platform::runtime::PictureLoader::decode(TextureCache::shared().encoded(source)).image;
    if (original.isNull())
        return; // the card holds the original itself
    ASSERT_TRUE(a.until([&] { return zoom.texture() && zoom.texture()->width() == original.width(); }));
    a.seconds(0.5);
    const double scale = a.runtime().host().scale();
    QImage window(qCeil(a.width() * scale), qCeil(a.height() * scale), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 2; ++i) { // the second frame at rest
        QPainter qp(&window);
        qp.scale(scale, scale);
        platform::display::QPainterBackend backend(qp);
        a.stage()->drawFrame(backend);
    }
    const QRectF drawn = QTransform::fromScale(scale, scale).mapRect(AppRun::boundsOf(*zoom.image()));
    const QImage expected = original.scaled(drawn.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect shown = drawn.toAlignedRect() & window.rect().adjusted(0, 0, 0, -window.height() / 4);
    int far = 0;
    int count = 0;
    for (int y = shown.top() + 2; y < shown.bottom() - 2; y += 5)
        for (int x = shown.left() + 2; x < shown.right() - 2; x += 5, ++count)
            far += test::colorNear(window.pixelColor(x, y), expected.pixelColor(QPoint(x, y) - drawn.topLeft().toPoint()), 12) ? 0 : 1;
    ASSERT_GT(count, 100);
    EXPECT_LE(far, count / 50) << far << " of " << count << " far from the original scaled";
}

TEST_P(BrowseRoad, Browse)
{
    if (!needs({ ScreensNames::HOME_SCREEN, ScreensNames::CATEGORY_SCREEN, ScreensNames::SPECIFIC_ITEM_SCREEN }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    ASSERT_TRUE(toHome());
    AppRun& a = *app;

    ASSERT_TRUE(openCategory(QStringLiteral("Rings")));
    EXPECT_FALSE(a.get<NavigationAndScreensModel>()->isSideMenu);
    EXPECT_EQ(pagesAsked(), QStringList { QStringLiteral("0") });

    // The second tile opens its item as a card of the same list; a swipe up opens its details.
    const QStringList tiles = tileIds();
    ASSERT_GE(tiles.size(), 3);
    const QString picked = tiles[1];
    ASSERT_TRUE(openItem(picked));
    expectCardWhole(QStringLiteral("the single item"));
    ASSERT_TRUE(openDetails());
    a.snap(QStringLiteral("details"));
    // The details lie under the picture: the shopper scrolls the open card up to read them.
    const QString code = QStringLiteral("Item Code: ") + picked;
    for (int i = 0; i < 8 && !a.shows(code); ++i) {
        a.swipe({ a.width() / 2, a.height() * 0.7 }, { a.width() / 2, a.height() * 0.55 }, 12);
        a.seconds(1);
    }
    EXPECT_TRUE(a.shows(code)) << a.texts().join('|').toStdString();
    a.snap(QStringLiteral("details scrolled"));
    for (int i = 0; i < 8 && !shownPicture(); ++i) {
        a.swipe({ a.width() / 2, a.height() * 0.3 }, { a.width() / 2, a.height() * 0.8 }, 12);
        a.seconds(1);
    }

    // Zoom by a tap on the picture of the open card, and close it again.
    ASSERT_TRUE(openZoom());
    a.snap(QStringLiteral("zoom"));
    expectZoomAtFitAsTheOriginal(a);
    ASSERT_TRUE(a.tapStyled(ZoomPanel::CLOSE_BUTTON_STYLE_NAME));
    ASSERT_TRUE(a.until([&] { return a.visible<ZoomPanel>().empty(); }));

    // The card's close button leads back to the grid, at the row of the tile.
    ASSERT_TRUE(a.tapStyled(ItemRenderer::ITEM_RENDERER_CLOSE_BUTTON));
    ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::CATEGORY_SCREEN && tileIds().contains(picked); }))
        << "tiles " << tileIds().join(' ').toStdString();
    a.snap(QStringLiteral("grid again"));

    // Cards, swiped on to the end of the first page: the next page is asked for once.
    ASSERT_TRUE(a.tapStyled(QStringLiteral("ITEM_SCREEN_TOGGLE_BUTTON")));
    ASSERT_TRUE(a.until([&] { return currentCard() != nullptr; }));
    a.snap(QStringLiteral("cards"));
    expectCardWhole(QStringLiteral("the cards"));
    for (int i = 0; i < 12 && !pagesAsked().contains(QStringLiteral("10")); ++i)
        swipeToNextCard();
    ASSERT_TRUE(a.until([&] { return a.get<InventoryModel>()->items() && a.get<InventoryModel>()->items()->size() > 10; }));
    swipeToNextCard();
    a.settle();
    EXPECT_EQ(pagesAsked().count(QStringLiteral("10")), 1) << pagesAsked().join(' ').toStdString();
    expectCardWhole(QStringLiteral("the next page"));
    a.snap(QStringLiteral("next page"));

    a.back();
    ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::HOME_SCREEN; }));
    a.snap(QStringLiteral("home again"));
    EXPECT_FALSE(a.exitCode());
    E2E_END_ROAD();
}

INSTANTIATE_TEST_SUITE_P(Devices, BrowseRoad, ::testing::ValuesIn(roadDevices()), deviceName);

} // namespace
} // namespace e2e
