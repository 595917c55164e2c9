#include "HomeFixture.h"

#include "dravik/controller/event/LinkNavigationEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/api/NewsModel.h"
#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetNewsVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetSpecialOfferVO.h"
#include "dravik/service/api/IUserRestService.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscount.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"

#include "platform/runtime/UrlOpener.h"

#include <QJsonArray>

using namespace dravik;

namespace {

class HomeWidgets : public HomeFixture {
protected:
    void open(const QString& device = "androidphone", const QString& variant = "default")
    {
        start(device);
        ASSERT_TRUE(standin.setHomePageVariant(variant));
        record({ "USER_HOMEPAGE_UPDATE", "SHOW", LinkNavigationEvent::NAVIGATE_TO_LINK });
        home = show<HomeScreen>();
        get<IUserRestService>()->loadHomePage();
        // Exactly one update is expected even when a test opens several devices in turn, so the
        // count has to begin afresh with each open().
        ASSERT_TRUE(settle([&] { return count("USER_HOMEPAGE_UPDATE") == 1; }));
        step();
    }
    // The widget at a place of the page; one not made yet is scrolled to first.
    template <class W> std::shared_ptr<W> widget(int index)
    {
        // Widgets far down the page have no view until they are scrolled near. The target is
        // capped at the largest scroll position because the last widgets cannot reach the top of
        // the screen. The result is null when the widget at that place is of another type.
        if (!home->widgetAt(index)) {
            home->setVerticalScrollPosition(std::min(home->widgetTop(index), home->maxVerticalScrollPosition()));
            step();
        }
        return std::dynamic_pointer_cast<W>(home->widgetAt(index));
    }
    // Scrolls the home screen to the widget and taps the middle of the target.
    void tapIn(const HomeScreenWidgetPtr& w, const platform::display::DisplayObject& target)
    {
        // Scroll, step, then measure: getBounds(nullptr) gives the place on the stage, which is
        // right for the tap only after the scroll has taken effect.
        home->setVerticalScrollPosition(std::min(w->y(), home->maxVerticalScrollPosition()));
        step();
        touch->tap(target.getBounds(nullptr).center());
        step();
    }
    // The analytics events of the widgets, as "action|label".
    QStringList widgetHits() const
    {
        // Each analytics line is one JSON object. Other calls and other categories are left out,
        // and a line that does not parse becomes an empty object and drops out as well. The order
        // is kept, so last() is the newest hit.
        QStringList out;
        for (const QString& line : analyticsLines().split('\n', Qt::SkipEmptyParts)) {
            const QJsonObject hit = QJsonDocument::fromJson(line.toUtf8()).object();
            if (hit.value("call") == "trackEvent" && hit.value("category") == "Widget")
                out << hit.value("action").toString() + "|" + hit.value("label").toString();
        }
        return out;
    }
    template <class E> std::shared_ptr<E> lastOf(const QString& type) const
    {
        // Searches from the newest event back and stops at the first of that type. Gives null when
        // none was recorded, or when the event found is not an E.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)->type() == type)
                return std::dynamic_pointer_cast<E>(*it);
        return nullptr;
    }
    static platform::ui::ControlPtr rendererAt(const platform::ui::ListPtr& list, int index)
    {
        // Asks each renderer for its index instead of trusting its position in the list of active
        // ones. Null means that the record at this index has no active renderer at the moment.
        for (const auto& r : list->activeRenderers())
            if (dynamic_cast<platform::ui::IListItemRenderer*>(r.get())->index() == index)
                return r;
        return nullptr;
    }

    std::shared_ptr<HomeScreen> home;
};

TEST_F(HomeWidgets, EachTapSendsItsAnalyticsEventAndItsRequest)
{
    open();
    seconds(1.2); // the category strip's nudge is over
    const auto items = widget<HomeScreenWidgetItemsList>(2);
    const auto discount = widget<HomeScreenWidgetDiscount>(3);
    const auto categories = widget<HomeScreenWidgetCategories>(0);
    const auto offer = widget<HomeScreenWidgetSpecialOffer>(1);
    const auto news = widget<HomeScreenWidgetNews>(5);

    // An items-list tile and a discount row both open the item, under the items-list action.
    auto tile = std::dynamic_pointer_cast<HomeScreenWidgetItemListRenderer>(rendererAt(items->strip(), 0));
    ASSERT_TRUE(tile);
    tapIn(items, *tile);
    auto shown = lastOf<ShowScreenEvent>("SHOW");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->screenId(), "SpecificItem");
    EXPECT_EQ(shown->itemVO, tile->item());
    EXPECT_EQ(widgetHits().last(), "HOME_SCREEN_WIDGET_ITEMS_LIST_TRIGGERED|" + tile->item()->id());

    const auto row = discount->rows().at(1);
    tapIn(discount, *row);
    shown = lastOf<ShowScreenEvent>("SHOW");
    EXPECT_EQ(shown->screenId(), "SpecificItem");
    EXPECT_EQ(shown->itemVO, row->item());
    EXPECT_EQ(widgetHits().last(), "HOME_SCREEN_WIDGET_ITEMS_LIST_TRIGGERED|" + row->item()->id());

    // A category tile opens the items screen filtered by it; "All items" is its first tile.
    auto all = std::dynamic_pointer_cast<HomeScreenWidgetCategoryRenderer>(rendererAt(categories->strip(), 0));
    EXPECT_EQ(all->category()->id(), "All items");
    auto rings = std::dynamic_pointer_cast<HomeScreenWidgetCategoryRenderer>(rendererAt(categories->strip(), 1));
    tapIn(categories, *rings);
    shown = lastOf<ShowScreenEvent>("SHOW");
    EXPECT_EQ(shown->screenId(), "Category");
    EXPECT_EQ(shown->screenTitle(), rings->category()->title());
    // Stops the test before the filter is dereferenced. The filter must name this one category and
    // leave the price unset.
    ASSERT_TRUE(shown->filterVO && shown->filterVO->categories);
    EXPECT_EQ(*shown->filterVO->categories, CategoryVOList { rings->category() });
    EXPECT_FALSE(shown->filterVO->price);
    EXPECT_EQ(widgetHits().last(), "HOME_SCREEN_WIDGET_CATEGORIES_LIST_TRIGGERED|" + rings->category()->id());

    // A special offer follows its link; news opens the news screen on its item. Neither is counted.
    const int hits = int(widgetHits().size());
    tapIn(offer, *rendererAt(offer->strip(), 0));
    auto followed = lastOf<LinkNavigationEvent>(LinkNavigationEvent::NAVIGATE_TO_LINK);
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->linkNavigation,
        std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(offer->getData())->navigation());
    tapIn(news, *rendererAt(news->strip(), 0));
    EXPECT_EQ(lastOf<ShowScreenEvent>("SHOW")->screenId(), "News");
    EXPECT_EQ(get<NewsModel>()->currentNews, std::dynamic_pointer_cast<HomePageWidgetNewsVO>(news->getData())->newsVO());
    EXPECT_EQ(widgetHits().size(), hits);
}

// Every link form of the stand-in's link page: a tap on any picture of an offer follows its one link.
TEST_F(HomeWidgets, EverySpecialOfferFollowsItsOwnLink)
{
    QList<QUrl> opened;
    // The handler is static and its lambda refers to a local list, so it is taken out again before
    // the test ends. Returning true reports the address as handled.
    platform::runtime::UrlOpener::setHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    open("androidphone", "links");
    // Guards the loop: with an empty or different page it would check too little and still pass.
    ASSERT_EQ(home->widgetCount(), 18);
    for (int i = 0; i < home->widgetCount(); ++i) {
        auto offer = widget<HomeScreenWidgetSpecialOffer>(i);
        ASSERT_TRUE(offer);
        // Counted anew for each offer, so that a tap which sends no event, or two, is pinned to
        // the offer that did it.
        const int before = count(LinkNavigationEvent::NAVIGATE_TO_LINK);
        tapIn(offer, *offer->strip());
        EXPECT_EQ(count(LinkNavigationEvent::NAVIGATE_TO_LINK), before + 1) << offer->getData()->label().toStdString();
        EXPECT_EQ(lastOf<LinkNavigationEvent>(LinkNavigationEvent::NAVIGATE_TO_LINK)->linkNavigation,
            std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(offer->getData())->navigation());
    }
    platform::runtime::UrlOpener::setHandler({});
    EXPECT_TRUE(widgetHits().isEmpty());
}

// Shared by the discount titles and the offer titles, whose rules differ. A discount of NaN means
// that there is none.
struct TitleCase {
    const char* name;
    QString label;
    double discount;
    QStringList runs; // "grey:" or "accent:" and the text
};
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

QStringList describe(const QList<HomePageWidgetLabelPartVO>& parts)
{
    QStringList out;
    // Any colour but the accent is written as grey, so these cases do not prove the exact text
    // colour; the test of the titles on the screen does that.
    for (const auto& p : parts)
        out << (quint32(p.color()) == HomeScreenWidget::ACCENT_COLOR ? "accent:" : "grey:") + p.text();
    return out;
}

class DiscountTitles : public ::testing::TestWithParam<TitleCase> { };

// The label is cut at each placeholder, and empty pieces stay: one placeholder gives three runs
// and two give five, even at the very start or end. The discount is written with a minus in front
// and a space behind, and 12.5 keeps its decimal while 20 gets none. Without a discount the accent
// run is there but empty.
TEST_P(DiscountTitles, PutTheDiscountInThePlaceOfEveryPlaceholder)
{
    EXPECT_EQ(describe(HomeScreenWidgetDiscount::titleParts(GetParam().label, GetParam().discount)), GetParam().runs);
}

// NaN is unequal even to itself, so code that looks for a missing discount has to use an is-NaN
// test, not a comparison.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Titles, DiscountTitles,
    ::testing::Values(TitleCase { "BetweenWords", "Save %disc% today", 20, { "grey:Save ", "accent:-20% ", "grey: today" } },
        TitleCase { "AtTheEnd", "Up to %disc%", 20, { "grey:Up to ", "accent:-20% ", "grey:" } },
        TitleCase { "Twice", "%disc% now, %disc% later", 12.5,
            { "grey:", "accent:-12.5% ", "grey: now, ", "accent:-12.5% ", "grey: later" } },
        TitleCase { "NoPlaceholder", "Festive picks", 20, { "grey:Festive picks" } },
        TitleCase { "NoDiscountNoNumber", "Save %disc% today", NaN, { "grey:Save ", "accent:", "grey: today" } }),
    [](const auto& info) { return std::string(info.param.name); });

class OfferTitles : public ::testing::TestWithParam<TitleCase> { };

// Offers differ from discount rows: the percentage follows the label, has no minus, and its run is
// missing altogether for 0 and for NaN. The space after the label stays in each case.
TEST_P(OfferTitles, NameTheDiscountOnlyWhenThereIsOne)
{
    EXPECT_EQ(describe(HomeScreenWidgetSpecialOffer::titleParts(GetParam().label, GetParam().discount)), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Titles, OfferTitles,
    ::testing::Values(TitleCase { "WithDiscount", "Summer sale", 20, { "grey:Summer sale ", "accent:20%" } },
        TitleCase { "DecimalDiscount", "Lookbook", 5.5, { "grey:Lookbook ", "accent:5.5%" } },
        TitleCase { "ZeroDiscount", "Filter your way", 0, { "grey:Filter your way " } },
        TitleCase { "NoDiscount", "Find your ring", NaN, { "grey:Find your ring " } }),
    [](const auto& info) { return std::string(info.param.name); });

// The title a widget on the screen shows: runs of the title's face and size in their colours.
TEST_F(HomeWidgets, TheTitlesOnTheScreenAreColouredRunsOfTheTitleFace)
{
    open();
    const auto title = widget<HomeScreenWidgetDiscount>(3)->title();
    // Must hold before runs()[1] is read. Three runs mean that the label of this widget has one
    // placeholder.
    ASSERT_EQ(title->runs().size(), 3u);
    EXPECT_EQ(title->runs()[1].text, "-20% ");
    EXPECT_EQ(title->runs()[1].format.color, HomeScreenWidget::ACCENT_COLOR);
    EXPECT_EQ(title->runs()[0].format.color, HomeScreenWidget::TEXT_COLOR);
    for (const auto& run : title->runs()) {
        EXPECT_EQ(run.format.fontName, title->elementFormat().fontName);
        EXPECT_DOUBLE_EQ(run.format.fontSize, 60 * DravikTheme::designScaleFactor());
    }
}

struct LadderCase {
    const char* name;
    double stageWidth;
    // A key is a width, a width and height such as 2000x980, or the word original.
    QStringList keys;
    QString chosen;
};
void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

class PictureLadder : public ::testing::TestWithParam<LadderCase> { };

// Of the sizes at least as wide as the stage the smallest wins. If none is, original is taken, and
// without that the widest there is. At 1100 the key 2000x980 counts as 2000 wide and is chosen; at
// 2100 both 2000 and 2048 fall short, so original is. QJsonObject sorts its keys as text, with
// 1080 before 480, so the widths have to be compared as numbers.
TEST_P(PictureLadder, TakesTheSmallestSizeThatCoversTheStage)
{
    QJsonObject entry;
    for (const auto& key : GetParam().keys)
        entry[key] = "p" + key;
    EXPECT_EQ(PictureEntry::choose(entry, GetParam().stageWidth).key, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Entries, PictureLadder,
    ::testing::Values(LadderCase { "Phone1080", 1080, { "480", "800", "1080", "original" }, "1080" },
        LadderCase { "Exactly480", 480, { "480", "800", "1080", "original" }, "480" },
        LadderCase { "Wide1100", 1100, { "480", "2000x980", "original" }, "2000x980" },
        LadderCase { "Wider2100", 2100, { "480", "2000x980", "2048", "original" }, "original" },
        LadderCase { "Only600", 480, { "600", "original" }, "600" },
        LadderCase { "NoFitNoOriginal", 1080, { "480", "600" }, "600" },
        LadderCase { "Nothing", 1080, {}, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureEntrySize, AZeroSizeCountsAsNone)
{
    const auto sized = PictureEntry::choose(QJsonObject { { "1080", QJsonObject { { "url", "u" }, { "w", 2000 }, { "h", 980 } } } }, 1080);
    ASSERT_TRUE(sized.height);
    // The height is scaled to the stage width: 1080 × 980 / 2000 = 529.2. With a zero on either
    // side no height is given, which also avoids a division by a zero width.
    EXPECT_DOUBLE_EQ(*sized.height, 529.2);
    EXPECT_FALSE(PictureEntry::choose(QJsonObject { { "1080", QJsonObject { { "url", "u" }, { "w", 0 }, { "h", 980 } } } }, 1080).height);
    EXPECT_FALSE(PictureEntry::choose(QJsonObject { { "1080", QJsonObject { { "url", "u" }, { "w", 2000 }, { "h", 0 } } } }, 1080).height);
}

// The stand-in sees the size each device asks for; the strip takes its height before and after.
TEST_F(HomeWidgets, PicturesComeAtTheSizeOfTheStageAndSetTheStripHeight)
{
    struct Device {
        QString name;
        // The size key that the picture request must carry. The 640 px stage of iphone4 needs 800,
        // the smallest step that covers it.
        QString key;
    };
    for (const Device& d : { Device { "androidphone", "1080" }, Device { "iphone4", "800" }, Device { "ipad", "800" } }) {
        open(d.name);
        const auto offer = widget<HomeScreenWidgetSpecialOffer>(1);
        const auto record = std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(offer->getData());
        const double w = stage->stageWidth();
        // Before any picture has arrived the strip is already sized from the measures in the
        // record. A picture of 2000 by 980 on a stage 1080 wide would give 529.2 + 20 = 549.2.
        const auto first = PictureEntry::choose(record->pictures().at(0), w);
        ASSERT_TRUE(first.height) << "the first summer picture gives its size";
        EXPECT_DOUBLE_EQ(offer->strip()->height(), *first.height + 20);
        ASSERT_TRUE(settlePictures());
        EXPECT_TRUE(picturesAsked("widgets").contains("summer-1/" + d.key)) << picturesAsked("widgets").join(",").toStdString();
        std::vector<std::shared_ptr<HomeScreenWidgetPictureRenderer>> pages;
        // All three pages need an active renderer here, though only one page fills the view,
        // because each one's spinner and height are read below.
        for (int i = 0; i < 3; ++i) {
            pages.push_back(std::dynamic_pointer_cast<HomeScreenWidgetPictureRenderer>(rendererAt(offer->strip(), i)));
            ASSERT_TRUE(pages.back());
        }
        // The stand-in has sent every picture; on a loaded machine the last may still be on its way in.
        EXPECT_TRUE(standinWaitUntil([&] {
            step();
            return std::none_of(pages.begin(), pages.end(), [](const auto& p) { return p->hasSpinner(); });
        }, 10000)) << "a page kept its spinner";
        // The report that came last wins: the strip is as high as one of its pictures, and 20 px.
        QList<double> heights;
        for (const auto& page : pages)
            heights << page->imageLoader()->height() + 20;
        // contains() compares doubles exactly, so this holds only while the strip's height is the
        // very sum of picture height and 20.
        EXPECT_TRUE(heights.contains(offer->strip()->height())) << offer->strip()->height();
        // Widgets below moved with the strip.
        for (int i = 1; i < home->widgetCount(); ++i)
            EXPECT_DOUBLE_EQ(home->widgetTop(i), home->widgetTop(i - 1) + home->widgetHeight(i - 1) + 20);
        seconds(1);
        save("home-top");
        home->setVerticalScrollPosition(widget<HomeScreenWidget>(3)->y());
        step();
        save("home-scrolled");
        // Clears the stage for the next device; the screen of this one would otherwise stay there
        // beside the new one.
        stage->removeChildren(true);
    }
}

TEST_F(HomeWidgets, ThePageIndicatorAndTheStripFollowEachOther)
{
    open();
    const auto offer = widget<HomeScreenWidgetSpecialOffer>(1);
    auto indicator = offer->pageIndicator();
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->pageCount(), 3);
    EXPECT_EQ(indicator->symbols().size(), 3u);
    EXPECT_FALSE(widget<HomeScreenWidgetSpecialOffer>(4)->pageIndicator()) << "one picture, no indicator";

    // A swipe to the second page selects the second symbol.
    home->setVerticalScrollPosition(offer->y());
    // Looking up widget 4 may have scrolled the page away, so the offer is brought back and a step
    // run before its bounds are read.
    step();
    const QRectF strip = offer->strip()->getBounds(nullptr);
    // The finger moves left by the strip's width less 400 px, which is 680 on a strip 1080 wide
    // and so more than half a page.
    touch->drag(QPointF(strip.right() - 100, strip.center().y()), QPointF(strip.left() + 300, strip.center().y()), 6);
    // After the finger lifts, the strip still glides to the page edge; the page index is checked
    // once it has stopped.
    ASSERT_TRUE(settle([&] { return !offer->strip()->isScrolling(); }));
    EXPECT_EQ(offer->strip()->horizontalPageIndex(), 1);
    EXPECT_EQ(indicator->selectedIndex(), 1);

    // A tap right of the selected symbol moves the strip to the next page at once.
    step();
    const QRectF dots = indicator->getBounds(nullptr);
    touch->tap(QPointF(dots.right() - 2, dots.center().y()));
    EXPECT_EQ(indicator->selectedIndex(), 2);
    // Nothing is stepped or waited for after the tap, so these checks fail if the strip glides to
    // the page. Page 2 lies at twice the strip's width.
    EXPECT_FALSE(offer->strip()->isScrolling());
    EXPECT_DOUBLE_EQ(offer->strip()->horizontalScrollPosition(), 2 * offer->strip()->width());
}

struct TileCase {
    const char* name;
    int stageWidth;
    int position;
    double side;
};
void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }

class CategoryTiles : public ::testing::TestWithParam<TileCase> { };

// Positions 0, 3, 6 and so on take the rest of the division by three. For 1082 that is 360 + 2 =
// 362 at position 3 and 360 at position 4, and a group of 362, 360 and 360 fills the width
// exactly.
TEST_P(CategoryTiles, AreAThirdOfTheScreenWithTheRestOnEveryThird)
{
    EXPECT_DOUBLE_EQ(HomeScreenWidgetCategoryRenderer::tileSide(GetParam().stageWidth, GetParam().position), GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Widths, CategoryTiles,
    ::testing::Values(TileCase { "W1080First", 1080, 0, 360 }, TileCase { "W1080Fourth", 1080, 3, 360 },
        TileCase { "W1081First", 1081, 0, 361 }, TileCase { "W1081Second", 1081, 1, 360 },
        TileCase { "W1082Fourth", 1082, 3, 362 }, TileCase { "W1082Fifth", 1082, 4, 360 }),
    [](const auto& info) { return std::string(info.param.name); });

// Category pictures are kept on their records: "All items" needs none, and a second home screen
// asks for none again. The strip nudges itself a quarter of its width within a second.
TEST_F(HomeWidgets, CategoryPicturesAreFetchedOncePerRun)
{
    open();
    const auto categories = widget<HomeScreenWidgetCategories>(0);
    // Shows that the strip begins short of its goal, so that the check after 1.2 seconds proves a
    // movement: a quarter of 1080 is 270.
    EXPECT_LT(categories->strip()->horizontalScrollPosition(), stage->stageWidth() / 4);
    seconds(1.2);
    EXPECT_DOUBLE_EQ(categories->strip()->horizontalScrollPosition(), stage->stageWidth() / 4);
    ASSERT_TRUE(settlePictures());
    const auto record = std::dynamic_pointer_cast<HomePageWidgetCategoriesVO>(categories->getData());
    ASSERT_TRUE(settle([&] {
        // Two pictures never get a texture, the one named pendants and the one named missing. They
        // are let through by address, or the wait could not succeed.
        return std::all_of(record->categories->begin(), record->categories->end(), [](const CategoryVOPtr& c) {
            return c->texture() || c->pictureUrl().contains("pendants") || c->pictureUrl().contains("missing");
        });
    }));
    const QStringList asked = picturesAsked("cat");
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_FALSE(asked.join(",").contains("all")) << asked.join(",").toStdString();
    // A picture that is not one, or is missing, is tried three times and then left.
    EXPECT_EQ(asked.count("pendants"), 3) << asked.join(",").toStdString();
    EXPECT_EQ(asked.count("missing"), 3) << asked.join(",").toStdString();
    auto all = std::dynamic_pointer_cast<HomeScreenWidgetCategoryRenderer>(rendererAt(categories->strip(), 0));
    ASSERT_TRUE(all->picture());
    // The first tile shows a texture of the theme, which is why no request for it may appear in
    // the list.
    EXPECT_EQ(all->picture()->texture(), DravikTheme::getTexture("all_items.jpg"));

    // The old screen goes and the request list is emptied while the application keeps running, so
    // whatever is asked from here on comes from the second screen.
    stage->removeChild(home, true);
    standin.clearRequests();
    home = show<HomeScreen>();
    // No load is started for this screen and nothing is waited for: the twelve widgets must be
    // there as soon as it is shown.
    ASSERT_EQ(home->widgetCount(), 12) << "filled at once from the stored page";
    settlePictures();
    // The tries of an address count for the run: what failed is not asked for again.
    const QStringList again = picturesAsked("cat");
    EXPECT_TRUE(again.isEmpty()) << again.join(",").toStdString();
}

// A second home page replaces every view and starts at the top.
TEST_F(HomeWidgets, ASecondHomePageReplacesEveryView)
{
    open();
    // A copy of the list, which keeps the old views alive after the screen has dropped them, so
    // that their parent can still be asked for.
    const auto firstViews = home->widgets();
    home->setVerticalScrollPosition(800);
    ASSERT_TRUE(standin.setHomePageVariant("links"));
    get<IUserRestService>()->loadHomePage();
    // One update came from open(), the second from the load just started.
    ASSERT_TRUE(settle([&] { return count("USER_HOMEPAGE_UPDATE") == 2; }));
    EXPECT_EQ(home->widgetCount(), 18);
    for (const auto& old : firstViews)
        EXPECT_EQ(old->parent(), nullptr);
    // The page had been scrolled to 800 before, so a position of 0 shows a real return to the top.
    EXPECT_DOUBLE_EQ(home->widgets().front()->y(), 0);
    EXPECT_DOUBLE_EQ(home->verticalScrollPosition(), 0);
}

} // namespace
