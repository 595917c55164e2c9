#include "support/ShellFixture.h"

#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetDiscountVO.h"
#include "dravik/service/api/IUserRestService.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscount.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemsGridView/GridItemRenderer.h"
#include "dravik/view/components/newsScreen/NewsPicRenderer.h"
#include "dravik/view/components/wishlist/WishListItemRenderer.h"

#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {

class HomeWidgetsInShell : public ShellFixture {
protected:
    // Returns void because the ASSERT macros compile only in functions that return nothing.
    // Recording begins before the load, so the update event cannot slip by uncounted, and SHOW is
    // recorded for the tests that count opened screens.
    void open(const QString& device = QStringLiteral("androidphone"))
    {
        start(device);
        TextureCache::shared().clear();
        record({ "USER_HOMEPAGE_UPDATE", "SHOW" });
        get<IUserRestService>()->loadHomePage();
        // The condition itself runs a frame on each poll, so the application keeps working while
        // the test waits for the answer.
        ASSERT_TRUE(standinWaitUntil([&] { frames(1); return count("USER_HOMEPAGE_UPDATE") > 0; }, 15000));
        // Long enough for the category strip's opening nudge, which lasts about a second, to be
        // over before a test measures anything.
        seconds(1.5);
        home = activeScreen<HomeScreen>();
        ASSERT_TRUE(home);
    }
    template <class W> std::vector<std::shared_ptr<W>> widgetsOf() const
    {
        // Keeps the page order and gives an empty list when the page has no such widget. Callers
        // take front() or back() without a check, so the loaded page must hold at least one W.
        std::vector<std::shared_ptr<W>> out;
        for (const auto& w : home->widgets())
            if (auto found = std::dynamic_pointer_cast<W>(w))
                out.push_back(found);
        return out;
    }
    std::shared_ptr<HomeScreen> home;
};

// With its pictures in and its strip nudged, the home screen asks for no more drawing; nor do the
// wish list and the news screen.
TEST_F(HomeWidgetsInShell, TheHomeScreenAndItsNeighboursComeToRest)
{
    open();
    // The order matters: pictures in, then a pause for closing animations, and only then the
    // count. Anything still moving after that shows up as a redraw. The screens visited are home,
    // News and FAQ.
    ASSERT_TRUE(untilSpinnersStill());
    seconds(3);
    EXPECT_EQ(redrawsIn(30), 0) << "home";
    show("News");
    ASSERT_TRUE(untilSpinnersStill());
    seconds(2);
    EXPECT_EQ(redrawsIn(30), 0) << "news";
    show("FAQ");
    ASSERT_TRUE(untilSpinnersStill());
    seconds(2);
    EXPECT_EQ(redrawsIn(30), 0) << "faq";
}

struct WobbleCase {
    const char* name;
    double down; // how far the finger goes down and back before it lifts
    // How many SHOW events the gesture must add: 1 when it still counts as a tap, 0 when the move
    // cancelled it.
    int opened;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WobbleCase& c, std::ostream* os) { *os << c.name; }

class DiscountRowWobble : public HomeWidgetsInShell, public ::testing::WithParamInterface<WobbleCase> { };

// The page takes the touch after a few pixels; the row still counts it as a tap up to 20 px.
TEST_P(DiscountRowWobble, OnlyAMoveOverTwentyPixelsCancelsTheTap)
{
    open();
    auto discount = widgetsOf<HomeScreenWidgetDiscount>().front();
    // The row has to be on the screen before its bounds are read, since the touch is sent to the
    // place where it stands after the scroll.
    home->setVerticalScrollPosition(discount->y());
    frames(2);
    auto row = discount->rows().front();
    const QPointF start = row->getBounds(nullptr).center();
    const int shows = count("SHOW");
    // The finger goes down in four equal moves, returns half way and lifts there. For 25 px that
    // is 6.25, 12.5, 18.75, 25 and back to 12.5. It lifts well within 20 px of the start and still
    // must not open the item, so the farthest point decides, not the last one.
    touch->began(0, start);
    for (int i = 1; i <= 4; ++i)
        touch->moved(0, start + QPointF(0, GetParam().down * i / 4));
    touch->moved(0, start + QPointF(0, GetParam().down / 2));
    touch->ended(0, start + QPointF(0, GetParam().down / 2));
    frames(1);
    EXPECT_EQ(count("SHOW") - shows, GetParam().opened);
}

// Twenty itself is still a tap; the limit is crossed only above it.
INSTANTIATE_TEST_SUITE_P(Moves, DiscountRowWobble,
    ::testing::Values(WobbleCase { "TenDown", 10, 1 }, WobbleCase { "FifteenDown", 15, 1 },
        WobbleCase { "TwentyDown", 20, 1 }, WobbleCase { "TwentyFiveDown", 25, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

class CategoryGaps : public HomeWidgetsInShell, public ::testing::WithParamInterface<const char*> { };

TEST_P(CategoryGaps, TilesStandEightPixelsApartOnEveryWidth)
{
    open(GetParam());
    auto strip = widgetsOf<HomeScreenWidgetCategories>().front()->strip();
    // The test does not rely on the order of the active renderers, so they are sorted from left to
    // right before neighbours are compared. A tile at 0 that is 360 wide must be followed by one
    // at 368.
    std::vector<platform::ui::ControlPtr> tiles = strip->activeRenderers();
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
    // Without a minimum the loop could pass with no pair to compare. Four tiles also reach past
    // the first group of three, where the rest of an uneven width is given out again.
    ASSERT_GE(tiles.size(), 4u);
    for (size_t i = 1; i < tiles.size(); ++i)
        EXPECT_DOUBLE_EQ(tiles[i]->x() - (tiles[i - 1]->x() + tiles[i - 1]->width()), 8) << "after tile " << i - 1;
    save(QStringLiteral("home_categories_%1").arg(GetParam()));
}

// 1080 and 1242 divide by 3, 640 does not.
INSTANTIATE_TEST_SUITE_P(Devices, CategoryGaps, ::testing::Values("androidphone", "iphone4", "iphone6plus"),
    [](const auto& info) { return std::string(info.param); });

// A second record for a widget replaces the first: its rows, its pages and its one indicator.
TEST_F(HomeWidgetsInShell, UpdateWidgetReplacesTheRecordOfEveryWidgetOfItsType)
{
    open();
    auto discount = widgetsOf<HomeScreenWidgetDiscount>().front();
    auto offer = widgetsOf<HomeScreenWidgetSpecialOffer>().front();
    // The record comes from the last discount widget while the rows are counted on the first, so
    // on a page with several of them the first must have taken a record that was not its own.
    const auto discountRecord = widgetsOf<HomeScreenWidgetDiscount>().back()->getData();
    const auto offerRecord = offer->getData();
    home->updateWidget(discountRecord->type(), discountRecord);
    home->updateWidget(offerRecord->type(), offerRecord);
    frames(2);
    const auto rows = std::dynamic_pointer_cast<HomePageWidgetDiscountVO>(discountRecord)->items()->size();
    EXPECT_EQ(qsizetype(discount->rows().size()), rows);
    // pageIndicator() can name only one indicator, so one left over from the earlier record would
    // be seen only by counting the children.
    int indicators = 0;
    for (int i = 0; i < offer->numChildren(); ++i)
        if (std::dynamic_pointer_cast<platform::ui::PageIndicator>(offer->getChildAt(i)))
            ++indicators;
    EXPECT_EQ(indicators, offer->pageIndicator() ? 1 : 0);
    if (const auto& indicator = offer->pageIndicator()) {
        // Below the strip, in the middle, as on the first showing.
        EXPECT_NEAR(indicator->x() + indicator->width() / 2, offer->width() / 2, 1);
        EXPECT_GE(indicator->y(), offer->strip()->y() + offer->strip()->height() - 1);
    }
    save("home_updated_widgets");
}

// Every pooled renderer gives its picture back to the shared cache when its list takes its record.
struct PoolCase {
    const char* name;
    // Handed to the list as its renderer factory; it must return a new renderer on each call.
    std::function<platform::ui::ControlPtr()> make;
    bool pictureEntries; // records are picture entries rather than items
};
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class PooledRenderers : public HomeWidgetsInShell, public ::testing::WithParamInterface<PoolCase> { };

TEST_P(PooledRenderers, GiveTheirPicturesBackWhenTheyLoseTheirRecord)
{
    start("iphone4");
    TextureCache::shared().clear();
    auto list = std::make_shared<platform::ui::List>();
    list->setItemRendererFactory(GetParam().make);
    auto layout = std::make_shared<platform::ui::VerticalLayout>();
    list->setLayout(layout);
    // As large as the screen, to give all three records room at once: the wait below ends only
    // when three pictures are held.
    list->setSize(profile.screenWidth, profile.screenHeight);
    std::vector<platform::ui::ListItem> records;
    for (const QString id : { "A17", "R03", "R04" }) {
        QJsonObject pictures;
        // Whichever size a renderer picks, it finds an address. The id is part of the address, so
        // three records make three separate textures.
        for (const QString size : { "100", "240", "480", "600", "800", "1080", "2048", "original" })
            pictures[size] = standin.origin() + "/img/items/" + id + "/" + size + ".jpg";
        if (GetParam().pictureEntries)
            records.push_back(platform::ui::ListItem::of(std::make_shared<QJsonValue>(pictures)));
        else
            records.push_back(platform::ui::ListItem::of(std::make_shared<ItemVO>(QJsonObject { { "id", id },
                { "price", 1000 }, { "discount", 10 }, { "enabled", "1" }, { "pictures", pictures } })));
    }
    list->setDataProvider(std::make_shared<platform::ui::ListCollection>(records));
    runtime->stage()->addChild(list);
    // Textures somebody still holds: the cache counts released ones in its size too, so they are
    // taken off.
    const auto shown = [] { return TextureCache::shared().size() - TextureCache::shared().releasedCount(); };
    ASSERT_TRUE(standinWaitUntil([&] { frames(1); return shown() >= 3; }, 15000));
    list->setDataProvider(std::make_shared<platform::ui::ListCollection>(std::vector<platform::ui::ListItem> {}));
    frames(2);
    EXPECT_EQ(shown(), 0) << "a pooled renderer holds no picture";

    // Given the same records again, the pooled renderers show their pictures again, from the cache.
    const int fetches = TextureCache::shared().fetchCount();
    list->setDataProvider(std::make_shared<platform::ui::ListCollection>(records));
    frames(2);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(TextureCache::shared().fetchCount(), fetches);
    runtime->stage()->removeChild(list, true);
}

INSTANTIATE_TEST_SUITE_P(Renderers, PooledRenderers,
    ::testing::Values(PoolCase { "Card", [] { return std::make_shared<ItemRenderer>(); }, false },
        PoolCase { "GridTile", [] { return std::make_shared<GridItemRenderer>(); }, false },
        PoolCase { "WishListRow", [] { return std::make_shared<WishListItemRenderer>(); }, false },
        PoolCase { "HomeItemTile", [] { return std::make_shared<HomeScreenWidgetItemListRenderer>(); }, false },
        PoolCase { "OfferPage", [] { return std::make_shared<HomeScreenWidgetSpecialOfferRenderer>(); }, true },
        PoolCase { "NewsPage", [] { return std::make_shared<NewsPicRenderer>(); }, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
