#include "support/ShellFixture.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/components/itemRenderer/ItemActionsContainer.h"
#include "dravik/view/components/itemRenderer/ItemRendererEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/FilterScreen.h"
#include "dravik/view/components/GridToggleButton.h"
#include "dravik/view/components/ItemsOverlay.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/ItemsScreen.h"
#include "dravik/view/components/controls/RootHeader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemsGridView/GridItemRenderer.h"
#include "dravik/view/components/itemsGridView/GridView.h"
#include "dravik/view/components/itemsGridView/Price.h"
#include "dravik/view/consts/ScreensNames.h"
#include "dravik/view/components/specificitem/SpecificItemScreen.h"
#include "dravik/view/components/itemRenderer/PriceBlock.h"
#include "dravik/view/components/itemRenderer/PriceContainer.h"
#include "dravik/view/components/itemRenderer/StrikeoutLabel.h"
#include "dravik/theme/DravikTheme.h"

#include "platform/ui/Button.h"
#include "platform/ui/PopUpManager.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace dravik;

namespace {

class ItemsInShell : public ShellFixture {
protected:
    void begin(const QString& device = QStringLiteral("iphone4"), bool grid = false)
    {
        start(device);
        TextureCache::shared().clear();
        ItemRenderer::HINT_ARROW = false;
        get<UserDataModel>()->setIsGridViewSelected(grid);
        record({ "SHOW", "LOAD_MORE_ITEMS", "SHOW_OFFLINE", "ItemsLoadedEvent.items_loaded", "NEXT_ITEMS_LOADED",
            "ITEMS_LOAD_FAILED", "NAVIGATE_BACK" });
    }
    // A request of the items screen as the side menu or the filter makes it, and its first page.
    void openItems(const QString& title, CategoryVOListPtr categories, PriceRangeVOPtr price = {}, bool wait = true)
    {
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, title);
        request->filterVO = std::make_shared<FilterVO>(std::move(price), nullptr, std::move(categories));
        const int pages = count("ItemsLoadedEvent.items_loaded");
        dispatch(request);
        seconds(0.5);
        if (wait)
            waitForPage(pages + 1);
    }
    void openCategory(const QString& id, const QString& title)
    {
        openItems(title, std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams(id, title) }));
    }
    void waitForPage(int n)
    {
        EXPECT_TRUE(standinWaitUntil([&] { return count("ItemsLoadedEvent.items_loaded") >= n; }, 30000));
        seconds(0.5);
    }
    // Lets the visible pictures arrive.
    void waitForPictures()
    {
        auto list = items()->currentList();
        standinWaitUntil(
            [&] {
                for (const auto& r : list->activeRenderers()) {
                    if (auto tile = std::dynamic_pointer_cast<GridItemRenderer>(r); tile && tile->preloader())
                        return false;
                    if (auto card = std::dynamic_pointer_cast<ItemRenderer>(r); card && card->preloader())
                        return false;
                }
                return true;
            },
            30000);
        seconds(0.5);
    }
    std::shared_ptr<ItemsScreen> items() const { return activeScreen<ItemsScreen>(); }
    // The grid moved to its end until it shows `shown` items, each page let arrive.
    void loadEveryPage(int shown)
    {
        const auto& grid = items()->grid();
        for (int i = 0; i < 6 && items()->displayedItemCount() < shown; ++i) {
            const int pages = count("NEXT_ITEMS_LOADED");
            grid->validate();
            grid->setVerticalScrollPosition(grid->maxVerticalScrollPosition());
            frames(2);
            standinWaitUntil([&] { return count("NEXT_ITEMS_LOADED") > pages; }, 15000);
            seconds(0.3);
        }
    }
    int page() const { return items()->itemsList()->horizontalPageIndex(); }
    void swipe(bool forward = true)
    {
        const double w = profile.screenWidth;
        const double y = profile.screenHeight * 0.35;
        touch->drag({ forward ? w * 0.8 : w * 0.2, y }, { forward ? w * 0.2 : w * 0.8, y }, 6);
        seconds(1.5);
    }
    std::shared_ptr<GridItemRenderer> tileOf(int index) const
    {
        const auto& list = items()->grid();
        return std::dynamic_pointer_cast<GridItemRenderer>(list->rendererFor(list->dataProvider()->getItemAt(index)));
    }
    double rowHeight() const { return 0.4 * profile.screenHeight; }
    template <class E> std::shared_ptr<E> last(const QString& type) const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it)
            if ((*it)->type() == type)
                return std::dynamic_pointer_cast<E>(*it);
        return nullptr;
    }
};

TEST_F(ItemsInShell, ANewScreenIsCoveredUntilItsListArrives)
{
    begin();
    standin.setFault("/api/items", standin::Fault::slow(300));
    openItems("Rings", std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }), {},
              false);
    ASSERT_TRUE(items());
    const auto overlay = items()->overlay();
    EXPECT_TRUE(overlay->visible());
    EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
    const QPointF middle = items()->getBounds(nullptr).center();
    render();
    EXPECT_TRUE(test::colorNear(pixel(10, int(middle.y()) + 200), QColor(0xCCCCCC), 4));
    waitForPage(1);
    EXPECT_FALSE(overlay->visible());

    // A new request for the same screen's list fades the cover in to half.
    get<InventoryModel>()->clear();
    frames(1);
    EXPECT_TRUE(overlay->visible());
    seconds(0.5);
    EXPECT_NEAR(overlay->alpha(), 0.5, 0.01);
}

class ItemsCoverOnDevices : public ItemsInShell, public ::testing::WithParamInterface<const char*> {};

// The grey cover fills the screen under the header, down to the stage's foot, with its spinner in
// the middle of the screen, on every device.
TEST_P(ItemsCoverOnDevices, CoversTheScreenWithItsSpinnerInTheMiddle)
{
    begin(GetParam());
    standin.setFault("/api/items", standin::Fault::slow(300));
    openItems("Rings", std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }), {},
              false);
    ASSERT_TRUE(items());
    render();
    save(QStringLiteral("items_loading_%1").arg(GetParam()));
    const QRectF screen = items()->getBounds(nullptr);
    const auto overlay = items()->overlay();
    ASSERT_TRUE(overlay->visible());
    Preloader* spinner = nullptr;
    for (int i = 0; i < overlay->numChildren() && !spinner; ++i)
        spinner = dynamic_cast<Preloader*>(overlay->getChildAt(i).get());
    ASSERT_TRUE(spinner);
    const QPointF middle = spinner->getBounds(nullptr).center();
    const QRectF visible = screen.intersected(QRectF(0, 0, profile.screenWidth, profile.screenHeight));
    EXPECT_NEAR(middle.x(), visible.center().x(), 2);
    EXPECT_NEAR(middle.y(), visible.center().y(), 2) << "the spinner is not in the middle of the screen";
    for (const QPointF& p : { QPointF(2, visible.top() + 2), QPointF(profile.screenWidth - 2, profile.screenHeight - 2) })
        EXPECT_TRUE(test::colorNear(pixel(int(p.x()), int(p.y())), QColor(0xCCCCCC), 4)) << p.x() << "," << p.y();
    EXPECT_FALSE(test::colorNear(pixel(2, int(visible.top()) - 4), QColor(0xCCCCCC), 4)) << "the cover is over the header";
    waitForPage(1);
}

INSTANTIATE_TEST_SUITE_P(Devices, ItemsCoverOnDevices, ::testing::Values("androidphone", "iphone4", "ipad"));

TEST_F(ItemsInShell, AFailedFirstPageIsAskedAgainWithAGrowingWaitAndOneOfflineAlert)
{
    begin();
    standin.setFault("/api/items", standin::Fault::failing(500, 2));
    openItems("Rings", std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }), {},
              false);
    ASSERT_TRUE(standinWaitUntil([&] { return count("ITEMS_LOAD_FAILED") >= 1; }, 10000));
    frames(1);
    EXPECT_EQ(count("SHOW_OFFLINE"), 1);
    EXPECT_EQ(standin.requestsTo("/api/items").size(), 1);
    seconds(1.9);
    EXPECT_EQ(standin.requestsTo("/api/items").size(), 1) << "not before two seconds";
    seconds(0.2);
    ASSERT_TRUE(standinWaitUntil([&] { return count("ITEMS_LOAD_FAILED") >= 2; }, 10000));
    frames(1);
    seconds(3.8);
    EXPECT_EQ(standin.requestsTo("/api/items").size(), 2) << "the second wait is four seconds";
    seconds(0.3);
    waitForPage(1);
    EXPECT_EQ(standin.requestsTo("/api/items").size(), 3);
    EXPECT_EQ(count("SHOW_OFFLINE"), 1);
    EXPECT_FALSE(items()->overlay()->visible());
    EXPECT_EQ(items()->displayedItemCount(), 7);
}

// While the shop keeps failing the first page, the screen's veil and spinner stay up, but it never
// waits half a minute without asking again.
TEST_F(ItemsInShell, AScreenWaitingForItsFirstPageAsksAgainWithinHalfAMinute)
{
    begin();
    standin.setFault("/api/items", standin::Fault::failing(500));
    openItems("Rings", std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }), {},
              false);
    // Each ask, the first one too, is a request for more items.
    const auto asked = [&] { return count("LOAD_MORE_ITEMS"); };
    int lastAsked = 0;
    int lastAsk = 0;
    int longestWait = 0;
    for (int second = 0; second < 100; ++second) {
        // Each ask has had its answer before the clock moves on.
        ASSERT_TRUE(standinWaitUntil([&] { return count("ITEMS_LOAD_FAILED") >= asked(); }, 10000));
        if (asked() != lastAsked) {
            lastAsked = asked();
            lastAsk = second;
        }
        longestWait = std::max(longestWait, second - lastAsk);
        seconds(1);
    }
    EXPECT_LT(longestWait, 30) << "the spinner turned that long with nothing asked";
    EXPECT_GE(int(standin.requestsTo("/api/items").size()), 7);
    EXPECT_TRUE(items()->overlay()->visible());
    standin.clearFaults();
}

struct CounterCase {
    const char* name;
    std::function<CategoryVOListPtr()> categories;
    bool shown;
};

TEST_F(ItemsInShell, OnlyARealCategoryShowsItsCountAndItHidesAfterAWhile)
{
    const CounterCase cases[] = {
        { "a category", [] { return std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c5", "Bangles") }); }, true },
        { "all items", [] { return std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::generateCategoryAll() }); }, false },
        { "a filter without a category", [] { return CategoryVOListPtr(); }, false },
    };
    begin();
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        openItems(c.name, c.categories());
        const auto label = items()->labelItemCount();
        EXPECT_EQ(label->visible(), c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(label->text(), "Items: 11");
        EXPECT_NEAR(label->alpha(), 1, 0.01);
        // The list came half a second ago: shown for 2.2 s from then.
        seconds(1.5);
        EXPECT_GT(label->alpha(), 0.9) << "still shown two seconds after the list came";
        seconds(0.5);
        EXPECT_DOUBLE_EQ(label->alpha(), 0);
    }
}

TEST_F(ItemsInShell, AnEmptyResultOffersToClearTheFilter)
{
    begin();
    openItems("Filter", nullptr, std::make_shared<PriceRangeVO>(1, 2));
    ASSERT_TRUE(items()->emptyLabel());
    EXPECT_TRUE(items()->emptyLabel()->visible());
    EXPECT_EQ(items()->emptyLabel()->text(), "Your filter search returned empty");
    EXPECT_EQ(items()->clearFilterButton()->label(), "Clear filter");
    EXPECT_FALSE(items()->overlay()->visible());
    tap(*items()->clearFilterButton());
    EXPECT_EQ(last<ShowScreenEvent>("SHOW")->screenId(), "Home");
}

TEST_F(ItemsInShell, SwitchingViewsKeepsThePlace)
{
    begin();
    openCategory("c5", "Bangles");
    for (int i = 0; i < 5; ++i)
        swipe();
    ASSERT_EQ(page(), 5);
    tap(*items()->viewButton());
    seconds(0.3);
    EXPECT_TRUE(get<UserDataModel>()->isGridViewSelected());
    EXPECT_TRUE(items()->viewButton()->isSelected());
    EXPECT_TRUE(items()->grid()->visible());
    EXPECT_FALSE(items()->itemsList()->visible());
    EXPECT_FALSE(items()->itemsList()->dataProvider()) << "the hidden view holds no data";
    EXPECT_DOUBLE_EQ(items()->grid()->verticalScrollPosition(), 2 * rowHeight()) << "the row of item 5";
    EXPECT_EQ(items()->currentItemIndex(), 4);

    tap(*items()->viewButton());
    seconds(0.3);
    EXPECT_FALSE(get<UserDataModel>()->isGridViewSelected());
    EXPECT_FALSE(items()->viewButton()->isSelected());
    EXPECT_EQ(page(), 4) << "the first item of the grid's top row";
}

TEST_F(ItemsInShell, TheWayBackLeadsToTheCardLastShown)
{
    begin();
    openCategory("c5", "Bangles");
    swipe();
    swipe();
    swipe();
    ASSERT_EQ(page(), 3);
    const QString shown = items()->collection()->getItemAt(3).as<ItemVO>()->id();
    EXPECT_EQ(get<ScreenHistoryModel>()->current()->idOfCurrentItemInCategoryScreen, shown);

    show("Home");
    const int pages = count("ItemsLoadedEvent.items_loaded");
    dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    seconds(0.5);
    waitForPage(pages + 1);
    ASSERT_TRUE(items());
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(items()->collection()->getItemAt(page()).as<ItemVO>()->id(), shown);
}

TEST_F(ItemsInShell, ATileOpensTheItemWithItsListAndBackReturnsToItsRow)
{
    begin("iphone4", true);
    openCategory("c5", "Bangles");
    ASSERT_TRUE(items()->grid()->visible());
    items()->grid()->scrollToPosition(0, rowHeight() * 2);
    seconds(0.3);
    auto tile = tileOf(5);
    ASSERT_TRUE(tile);
    const QString id = tile->item()->id();
    tap(*tile);
    seconds(0.5);
    const auto request = last<ShowScreenEvent>("SHOW");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->screenId(), "SpecificItem");
    EXPECT_EQ(request->itemVO->id(), id);
    ASSERT_TRUE(request->items);
    EXPECT_EQ(request->items->size(), 10) << "the first page";
    auto single = activeScreen<SpecificItemScreen>();
    ASSERT_TRUE(single);
    EXPECT_EQ(single->itemsList()->dataProvider()->length(), request->items->size());
    EXPECT_EQ(single->itemsList()->horizontalPageIndex(), 5);

    const int pages = count("ItemsLoadedEvent.items_loaded");
    dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    seconds(0.5);
    waitForPage(pages + 1);
    ASSERT_TRUE(items());
    EXPECT_TRUE(items()->grid()->visible());
    EXPECT_DOUBLE_EQ(items()->grid()->verticalScrollPosition(), 2 * rowHeight());
}

// The single-item screen by each way in: the card it shows first and the cards it holds.
TEST_F(ItemsInShell, TheSingleItemScreenByEachWayIn)
{
    begin();
    record({ "ITEM_LIKE_CHANGE", "show_popup" });
    const auto cardsOf = [&] {
        auto single = activeScreen<SpecificItemScreen>();
        return single ? single->itemsList()->dataProvider()->length() : -1;
    };
    const auto shownItem = [&]() -> ItemVOPtr {
        auto single = activeScreen<SpecificItemScreen>();
        if (!single)
            return nullptr;
        const int page = single->itemsList()->horizontalPageIndex();
        return single->itemsList()->dataProvider()->getItemAt(page).as<ItemVO>();
    };
    // From the grid: the list turned to the tapped item (above); back to that entry: the item alone.
    openCategory("c5", "Bangles");
    const auto list = get<InventoryModel>()->items();
    auto fromGrid = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::SPECIFIC_ITEM_SCREEN);
    fromGrid->items = list;
    fromGrid->itemVO = list->at(2);
    dispatch(fromGrid);
    seconds(0.5);
    EXPECT_EQ(cardsOf(), list->size());
    EXPECT_EQ(shownItem(), list->at(2));
    // Swiping past the last card asks for nothing.
    const int asked = count("LOAD_MORE_ITEMS");
    for (int i = 0; i < 9; ++i)
        swipe();
    EXPECT_EQ(count("LOAD_MORE_ITEMS"), asked);

    show("Home");
    dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    seconds(0.5);
    EXPECT_EQ(cardsOf(), 1);
    EXPECT_EQ(shownItem(), list->at(2));

    // From a home widget: that item alone.
    auto fromWidget = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::SPECIFIC_ITEM_SCREEN);
    fromWidget->itemVO = list->at(4);
    dispatch(fromWidget);
    seconds(0.5);
    EXPECT_EQ(cardsOf(), 1);
    EXPECT_EQ(shownItem(), list->at(4));

    // From a deep link: a card without an item, which offers nothing, until the item comes.
    show(ScreensNames::SPECIFIC_ITEM_SCREEN);
    EXPECT_EQ(cardsOf(), 1);
    EXPECT_FALSE(shownItem());
    auto empty = std::dynamic_pointer_cast<ItemRenderer>(activeScreen<SpecificItemScreen>()->itemsList()->activeRenderers().at(0));
    ASSERT_TRUE(empty);
    empty->dispatchEvent(std::make_shared<ItemRendererEvent>(ItemRenderer::LIKE_BUTTON_TAPPED, true));
    empty->dispatchEvent(std::make_shared<ItemRendererEvent>(ItemRenderer::BUY_BUTTON_TAPPED, true));
    EXPECT_EQ(count("ITEM_LIKE_CHANGE"), 0);
    EXPECT_EQ(count("ITEM_CALL_TAPPED"), 0);
    auto load = std::make_shared<InventoryEvent>(InventoryEvent::SPECIFIC_ITEM_INFO_LOAD);
    load->setItemId("B07");
    dispatch(load);
    ASSERT_TRUE(standinWaitUntil([&] { return shownItem() != nullptr; }, 10000));
    EXPECT_EQ(shownItem()->id(), "B07");
    seconds(0.5);

    // A like by a user who is not signed in waits for the sign-in; the heart stays.
    auto card = std::dynamic_pointer_cast<ItemRenderer>(activeScreen<SpecificItemScreen>()->itemsList()->activeRenderers().at(0));
    ASSERT_TRUE(card);
    ASSERT_TRUE(standinWaitUntil([&] { frames(1); return !card->preloader(); }, 10000));
    tap(*card->actions()->likeButton());
    EXPECT_EQ(count("ITEM_LIKE_CHANGE"), 1);
    EXPECT_EQ(last<PopupEvent>("show_popup")->popupType, "Email_register_popup");
    EXPECT_FALSE(shownItem()->liked());
    EXPECT_TRUE(card->actions()->likeButton()->visible());

    // The sign-in pop-up that the like opened goes first; then the close button of an open card leads back.
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CANCEL_POPUP));
    seconds(0.5);
    card->open();
    seconds(0.5);
    const int backs = count("NAVIGATE_BACK");
    tap(*card->closeButton());
    EXPECT_EQ(count("NAVIGATE_BACK"), backs + 1);
}

TEST_F(ItemsInShell, TheBackKeyClosesOpenDetailsAndShowsTheToggleAgain)
{
    begin();
    openCategory("c5", "Bangles");
    waitForPictures();
    auto card = std::dynamic_pointer_cast<ItemRenderer>(
        items()->itemsList()->rendererFor(items()->collection()->getItemAt(0)));
    ASSERT_TRUE(card);
    tap(*card->actions()->openInfoButton());
    seconds(0.5);
    EXPECT_TRUE(card->isInfoOpened());
    EXPECT_TRUE(get<NavigationAndScreensModel>()->isItemInfo);
    EXPECT_FALSE(items()->viewButton()->visible());

    dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
    seconds(0.5);
    EXPECT_FALSE(card->isInfoOpened());
    EXPECT_FALSE(get<NavigationAndScreensModel>()->isItemInfo);
    EXPECT_TRUE(items()->viewButton()->visible());
    EXPECT_TRUE(items()) << "the screen stays";
}

TEST_F(ItemsInShell, AFailedTilePictureStopsItsSpinnerAndIsTriedAgainWhenShownAgain)
{
    begin("iphone4", true);
    openCategory("c1", "Rings"); // R13's picture, on the second page, is missing from the shop
    // The last tile asks for the next page.
    items()->grid()->setVerticalScrollPosition(items()->grid()->maxVerticalScrollPosition());
    seconds(0.2);
    ASSERT_TRUE(standinWaitUntil([&] { return count("NEXT_ITEMS_LOADED") >= 1; }, 15000));
    seconds(0.3);
    const auto list = items()->collection();
    const int missing = list->findIndex([](const platform::ui::ListItem& i) { return i.as<ItemVO>()->id() == "R13"; });
    ASSERT_GE(missing, 0);
    items()->grid()->setVerticalScrollPosition(int(missing / 2) * rowHeight());
    seconds(0.2);
    auto tile = tileOf(missing);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(standinWaitUntil([&] { frames(1); return !tile->preloader(); }, 15000)) << "the spinner stops";
    EXPECT_FALSE(tile->image()->isLoaded());
    const auto asks = [&] { return standin.requestsTo("/img/missing/R13").size(); };
    const auto before = asks();
    EXPECT_GE(before, 1);

    // Away and back: the tile is made again for the item and asks for its picture once more.
    items()->grid()->setVerticalScrollPosition(0);
    seconds(0.2);
    items()->grid()->setVerticalScrollPosition(int(missing / 2) * rowHeight());
    seconds(0.2);
    EXPECT_TRUE(standinWaitUntil([&] { return asks() > before; }, 10000));
}

TEST_F(ItemsInShell, ALikeBySignedInUserTurnsTheHeartAtOnce)
{
    begin();
    record({ "ITEM_LIKE_CHANGE", "show_popup" });
    get<UserDataModel>()->setIsSignedIn(true);
    openCategory("c5", "Bangles");
    waitForPictures();
    auto card = std::dynamic_pointer_cast<ItemRenderer>(
        items()->itemsList()->rendererFor(items()->collection()->getItemAt(0)));
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->actions()->likeButton()->visible());
    tap(*card->actions()->likeButton());
    EXPECT_EQ(count("ITEM_LIKE_CHANGE"), 1);
    EXPECT_EQ(count("show_popup"), 0);
    EXPECT_TRUE(card->item()->liked());
    EXPECT_TRUE(card->actions()->dislikeButton()->visible());
    EXPECT_FALSE(card->actions()->likeButton()->visible());
    EXPECT_TRUE(standinWaitUntil([&] { return !standin.requestsTo("/api/item/" + card->item()->id() + "/like").isEmpty(); }));
}

// Rings in the grid with every page loaded: 7, 10 and 3 shown items (disabled ones dropped).
class GridWayBack : public ItemsInShell, public ::testing::WithParamInterface<int> {
protected:
    QStringList shownIds() const
    {
        QStringList ids;
        if (items() && items()->collection())
            for (const auto& item : items()->collection()->items())
                ids << item.as<ItemVO>()->id();
        return ids;
    }
};

// A tile of the first or of the second page tapped with three pages loaded: the way back starts
// at the tile's own page, fills in the pages before it and shows the grid at the tile's row.
TEST_P(GridWayBack, ATappedTileComesBackAtItsRowWithNothingSkipped)
{
    const int tapped = GetParam();
    begin("iphone4", true);
    openCategory("c1", "Rings");
    loadEveryPage(20);
    ASSERT_EQ(items()->displayedItemCount(), 20);
    const QStringList before = shownIds();
    items()->grid()->setVerticalScrollPosition(int(tapped / 2) * rowHeight());
    seconds(0.3);
    auto tile = tileOf(tapped);
    ASSERT_TRUE(tile);
    const QString id = tile->item()->id();
    tap(*tile);
    seconds(0.5);
    ASSERT_TRUE(activeScreen<SpecificItemScreen>());

    dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    seconds(0.5);
    ASSERT_TRUE(items());
    ASSERT_TRUE(standinWaitUntil(
        [&] {
            frames(1);
            const QStringList ids = shownIds();
            return !ids.isEmpty() && ids.first() == before.first() && ids.contains(id);
        },
        30000))
        << shownIds().join(",").toStdString();
    seconds(0.5);
    const QStringList after = shownIds();
    EXPECT_EQ(after, before.mid(0, after.size())) << "every item before the tile, in order";
    const int index = int(after.indexOf(id));
    EXPECT_EQ(index, tapped);
    const auto& grid = items()->grid();
    EXPECT_NEAR(grid->verticalScrollPosition(), std::min(grid->maxVerticalScrollPosition(), int(index / 2) * rowHeight()), 0.5);
    auto back = tileOf(index);
    ASSERT_TRUE(back) << "the tile is shown";
    const QRectF seen = back->getBounds(nullptr).intersected(grid->getBounds(nullptr));
    EXPECT_GT(seen.height(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, GridWayBack, ::testing::Values(2, 12), [](const auto& info) {
    return info.param < 7 ? std::string("first_page") : std::string("second_page");
});

// Items whose "pictures" hold nothing usable ({}, null or no key): a tile or a card given one in
// place of an item with a picture shows its empty background at once, no spinner.
class NoPictureAddress : public ItemsInShell, public ::testing::WithParamInterface<bool> {};

TEST_P(NoPictureAddress, ARecycledRendererShowsNoSpinner)
{
    const bool grid = GetParam();
    begin("iphone4", grid);
    openCategory("c5", "Bangles");
    waitForPictures();
    auto bare = std::make_shared<ItemVOList>();
    for (const QJsonValue& pictures : { QJsonValue(QJsonObject {}), QJsonValue(QJsonValue::Null), QJsonValue(QJsonValue::Undefined) }) {
        QJsonObject record { { "id", "K0" + QString::number(bare->size() + 1) }, { "title", "Necklace" },
            { "price", 5000 }, { "discount", 0 }, { "enabled", "1" } };
        if (!pictures.isUndefined())
            record.insert("pictures", pictures);
        bare->append(std::make_shared<ItemVO>(record));
    }
    // A new list as a new page brings it: the held one goes first.
    get<InventoryModel>()->setItems(nullptr);
    get<InventoryModel>()->setItems(bare);
    frames(3);
    const auto list = items()->currentList();
    ASSERT_FALSE(list->activeRenderers().empty());
    for (const auto& r : list->activeRenderers()) {
        if (auto tile = std::dynamic_pointer_cast<GridItemRenderer>(r)) {
            EXPECT_FALSE(tile->preloader()) << tile->item()->id().toStdString();
            EXPECT_FALSE(tile->image()->isLoaded());
        }
        if (auto card = std::dynamic_pointer_cast<ItemRenderer>(r)) {
            EXPECT_FALSE(card->preloader()) << card->item()->id().toStdString();
            EXPECT_FALSE(card->picture()->visible());
        }
    }
    render();
    const QRectF first = list->activeRenderers().front()->getBounds(nullptr);
    EXPECT_TRUE(test::colorNear(pixel(int(first.center().x()), int(first.center().y())), QColor(0xF2F2F2), 4))
        << "the empty background";
    save(QStringLiteral("items_no_picture_%1").arg(grid ? "grid" : "cards"));
}

INSTANTIATE_TEST_SUITE_P(Views, NoPictureAddress, ::testing::Bool(),
    [](const auto& info) { return info.param ? std::string("grid") : std::string("cards"); });

struct OnePriceCase {
    const char* name;
    int discount;
    const char* current;
    bool struck;
};

// The card and the tile of one item show the same price line; a discount of 0 or less hides only
// the strike and the percentage.
class OnePrice : public ItemsInShell, public ::testing::WithParamInterface<OnePriceCase> {};

TEST_P(OnePrice, TheCardAndTheTileAgree)
{
    const OnePriceCase& c = GetParam();
    begin("iphone4", true);
    openCategory("c5", "Bangles");
    auto one = std::make_shared<ItemVOList>(ItemVOList { std::make_shared<ItemVO>(QJsonObject { { "id", "P1" },
        { "title", "Ring" }, { "price", 1000 }, { "discount", c.discount }, { "enabled", "1" } }) });
    get<InventoryModel>()->setItems(nullptr);
    get<InventoryModel>()->setItems(one);
    frames(2);
    auto tile = tileOf(0);
    ASSERT_TRUE(tile);
    const auto& price = *tile->price();
    EXPECT_EQ(price.currentPrice()->text(), QString::fromUtf8(c.current));
    EXPECT_EQ(price.previousPrice()->visible(), c.struck);
    EXPECT_EQ(price.discount()->visible(), c.struck);

    tap(*items()->viewButton());
    seconds(0.3);
    auto card = std::dynamic_pointer_cast<ItemRenderer>(items()->itemsList()->rendererFor(items()->collection()->getItemAt(0)));
    ASSERT_TRUE(card);
    const auto& line = *card->priceBlock()->priceContainer();
    EXPECT_TRUE(line.currentPriceLabel()->visible());
    EXPECT_EQ(line.currentPriceLabel()->text(), price.currentPrice()->text());
    EXPECT_EQ(line.previousPriceLabel()->visible(), c.struck);
    EXPECT_EQ(line.discountLabel()->visible(), c.struck);
}

INSTANTIATE_TEST_SUITE_P(Discounts, OnePrice,
    ::testing::Values(OnePriceCase { "discounted", 15, "₹850", true }, OnePriceCase { "none", 0, "₹1,000", false },
        OnePriceCase { "negative", -5, "₹1,050", false }),
    [](const auto& info) { return std::string(info.param.name); });

// A card's picture that arrives while the shopper's finger moves the cards is held until the
// list rests: no new picture is drawn during the swipe; at rest it shows.
TEST_F(ItemsInShell, APictureArrivingMidSwipeShowsWhenTheListRests)
{
    begin("iphone4", false);
    standin.setFault("/img/", standin::Fault::slow(300));
    openCategory("c5", "Bangles");
    auto card = std::dynamic_pointer_cast<ItemRenderer>(items()->itemsList()->rendererFor(items()->collection()->getItemAt(0)));
    ASSERT_TRUE(card);
    ASSERT_FALSE(card->picture()->isLoaded()) << "the picture is still on its way";
    const QUrl url = card->picture()->source();
    const double w = profile.screenWidth;
    const double y = profile.screenHeight * 0.35;
    touch->began(0, { w * 0.8, y });
    for (double x : { 0.7, 0.6, 0.5 }) {
        touch->moved(0, { w * x, y });
        frames(1);
    }
    ASSERT_TRUE(items()->itemsList()->isScrolling());
    // The picture arrives with the finger still down.
    ASSERT_TRUE(standinWaitUntil([&] { return TextureCache::shared().contains(url); }, 15000));
    frames(2);
    EXPECT_FALSE(card->picture()->isLoaded()) << "a picture was made while the list moved";
    EXPECT_TRUE(card->picture()->hasHeldPicture());
    // Held back, it still counts as shown: the card keeps its pixels, so the cache may not free it.
    EXPECT_EQ(TextureCache::shared().shownCount(url), 1);
    EXPECT_TRUE(card->preloader());
    touch->ended(0, { w * 0.5, y });
    seconds(1.5);
    ASSERT_FALSE(items()->itemsList()->isScrolling());
    EXPECT_TRUE(card->picture()->isLoaded());
    EXPECT_TRUE(card->picture()->visible());
    EXPECT_FALSE(card->preloader());
    standin.clearFaults();
}

// An open card scrolls down to the Share and Buy bar and no further: its scroll area ends on
// the bar's top edge, whatever room its picture had above it.
TEST_F(ItemsInShell, AnOpenCardsScrollAreaEndsAtTheShareAndBuyBar)
{
    begin("androidphone", false);
    openCategory("c5", "Bangles");
    waitForPictures();
    auto card = std::dynamic_pointer_cast<ItemRenderer>(items()->itemsList()->rendererFor(items()->collection()->getItemAt(0)));
    ASSERT_TRUE(card);
    ASSERT_GT(card->imagePaddingTop(), 0) << "a picture with room above it";
    tap(*card->priceBlock());
    seconds(0.6);
    ASSERT_TRUE(card->isInfoOpened());
    EXPECT_NEAR(card->scrollArea()->getBounds(nullptr).bottom(), card->buyButton()->getBounds(nullptr).top(), 0.5);
    EXPECT_NEAR(card->buyButton()->getBounds(nullptr).bottom(), card->getBounds(nullptr).bottom(), 0.5);
}

// The categories button is its icon alone: no press state, no padding, no gaps.
TEST_F(ItemsInShell, TheCategoriesButtonIsItsBareIcon)
{
    begin();
    auto button = std::make_shared<platform::ui::Button>();
    button->styleNameList().add(ItemsScreen::CATEGORIES_BUTTON_STYLE_NAME);
    runtime->stage()->addChild(button);
    button->validate();
    ASSERT_TRUE(button->defaultIcon());
    EXPECT_FALSE(button->iconFor(platform::ui::Button::STATE_DOWN));
    EXPECT_EQ(button->paddingLeft(), 0);
    EXPECT_EQ(button->paddingTop(), 0);
    EXPECT_EQ(button->gap(), 0);
    EXPECT_EQ(button->minGap(), 0);
    const QRectF icon = button->defaultIcon()->getBounds(nullptr);
    const QRectF bounds = button->getBounds(nullptr);
    EXPECT_NEAR(icon.width(), bounds.width(), 0.5) << "the icon fills the button";
    button->removeFromParent(true);
}

// Only the first card of the run shows the arrow: not again after the grid and back, nor on a
// list that came anew.
TEST_F(ItemsInShell, TheHintArrowShowsOnceAcrossViewsAndLists)
{
    begin("iphone4", false);
    ItemRenderer::HINT_ARROW = true;
    openCategory("c5", "Bangles");
    const auto firstCard = [&] {
        return std::dynamic_pointer_cast<ItemRenderer>(items()->itemsList()->rendererFor(items()->collection()->getItemAt(0)));
    };
    ASSERT_TRUE(firstCard());
    EXPECT_TRUE(firstCard()->hintArrow());
    const auto arrows = [&] {
        int n = 0;
        for (const auto& r : items()->itemsList()->activeRenderers())
            n += std::dynamic_pointer_cast<ItemRenderer>(r)->hintArrow() != nullptr;
        return n;
    };
    tap(*items()->viewButton());
    seconds(0.3);
    tap(*items()->viewButton());
    seconds(0.3);
    ASSERT_TRUE(items()->itemsList()->visible());
    EXPECT_EQ(arrows(), 0) << "cards, grid, cards";

    openCategory("c1", "Rings");
    ASSERT_TRUE(firstCard());
    EXPECT_EQ(arrows(), 0) << "a new list";
    const auto rest = std::make_shared<ItemVOList>(get<InventoryModel>()->items()->mid(1));
    get<InventoryModel>()->setItems(nullptr);
    get<InventoryModel>()->setItems(rest);
    frames(3);
    EXPECT_EQ(arrows(), 0) << "the list given anew";
    EXPECT_FALSE(ItemRenderer::HINT_ARROW);
}

class ItemsPictures : public ItemsInShell, public ::testing::WithParamInterface<const char*> {};

TEST_P(ItemsPictures, GridFilterAndEmptyStateLookFinished)
{
    const QString device = QString::fromLatin1(GetParam());
    begin(device, true);
    openCategory("c5", "Bangles");
    waitForPictures();
    // Two tiles a row, each half the stage wide, with their prices on the picture.
    auto first = tileOf(0);
    auto second = tileOf(1);
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->width(), profile.screenWidth / 2.0);
    EXPECT_DOUBLE_EQ(second->getBounds(nullptr).left(), profile.screenWidth / 2.0);
    EXPECT_TRUE(first->price()->currentPrice()->visible());
    save("items_grid_" + device);

    // The brand and category lists as the start-up loads them.
    auto inventory = get<InventoryModel>();
    inventory->setBrands(std::make_shared<BrandVOList>(
        BrandVOList { BrandVO::fromParams("b1", "Lumen"), BrandVO::fromParams("2", "Aurora") }));
    inventory->setCategories(std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::generateCategoryAll(),
        CategoryVO::fromParams("c5", "Bangles"), CategoryVO::fromParams("c1", "Rings") }));
    tap(*panel->header->filterButton());
    seconds(0.6);
    auto popup = std::dynamic_pointer_cast<FilterScreen>(platform::ui::PopUpManager::root()->getChildAt(
        platform::ui::PopUpManager::root()->numChildren() - 1));
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->preloader()) << "both lists are there";
    save("items_filter_popup_" + device);
    platform::ui::PopUpManager::removeAllPopUps(true);
    frames(1);

    openItems("Filter", nullptr, std::make_shared<PriceRangeVO>(1, 2));
    seconds(0.5);
    save("items_empty_" + device);
}

// Every tile's picture fits the room above its price lines, centred across the tile, the tall
// R22 too; the struck-out price is the red regular face.
TEST_P(ItemsPictures, TilePicturesStandAboveTheirRedStruckPrices)
{
    const QString device = QString::fromLatin1(GetParam());
    begin(device, true);
    openCategory("c1", "Rings");
    const auto& grid = items()->grid();
    const auto check = [&](const char* where) {
        waitForPictures();
        render();
        int checked = 0;
        for (const auto& r : grid->activeRenderers()) {
            auto tile = std::dynamic_pointer_cast<GridItemRenderer>(r);
            if (!tile || !tile->image()->isLoaded())
                continue;
            SCOPED_TRACE(std::string(where) + " " + tile->item()->id().toStdString());
            const QRectF box = tile->getBounds(nullptr);
            const QRectF picture = tile->image()->image()->getBounds(nullptr);
            const auto& price = *tile->price();
            const double linesTop = (price.discount()->visible() ? price.discount() : price.currentPrice())->getBounds(nullptr).top();
            EXPECT_LE(picture.bottom(), linesTop + 0.5) << "the picture runs under its price";
            EXPECT_GE(picture.top(), box.top() - 0.5);
            EXPECT_NEAR(picture.center().x(), box.center().x(), 1);
            ++checked;
            if (!price.previousPrice()->visible())
                continue;
            const auto& format = price.previousPrice()->textRendererProperties().elementFormat;
            ASSERT_TRUE(format);
            EXPECT_EQ(format->color, 0xFF0000u);
            EXPECT_FALSE(format->bold);
            EXPECT_NEAR(format->fontSize, 40 * DravikTheme::designScaleFactor(), 0.01);
            // Red text, not only the red strike: red pixels off the line's rows.
            const QRect text = price.previousPrice()->textRenderer()->getBounds(nullptr).toAlignedRect();
            int red = 0;
            if (!QRect(0, 0, profile.screenWidth, profile.screenHeight).contains(text))
                continue; // a tile of the row below the screen's edge
            const int strike = text.top() + text.height() / 2;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right() && std::abs(y - strike) > 3; ++x)
                    red += test::colorNear(pixel(x, y), QColor(0xFF0000), 90);
            EXPECT_GT(red, 0) << "the struck-out price is not red";
        }
        EXPECT_GT(checked, 0);
    };
    check("top");
    save("items_grid_prices_" + device);
    loadEveryPage(20);
    grid->validate();
    grid->setVerticalScrollPosition(grid->maxVerticalScrollPosition());
    frames(2);
    check("end");
    save("items_grid_end_" + device);
}

INSTANTIATE_TEST_SUITE_P(Devices, ItemsPictures, ::testing::Values("androidphone", "iphone4", "ipad"));

// Cards on the stage of each device, inside the shell: under the header, on the screen's own area.
class CardsOnTheStage : public ItemsInShell, public ::testing::WithParamInterface<const char*> {
protected:
    // The rings in the grid, then the toggle to the cards; with `cached`, the first cards'
    // pictures are in the shared cache before the toggle.
    void ringsFromTheGrid(bool cached)
    {
        begin(GetParam(), true);
        openCategory("c1", "Rings");
        waitForPictures();
        ASSERT_TRUE(items()->grid()->visible());
        int waiting = 0;
        for (int i = 0; cached && i < 5; ++i) {
            const auto item = items()->collection()->getItemAt(i).as<ItemVO>();
            ++waiting;
            TextureCache::shared().fetch(QUrl(item->getPictureURLBasedOnScreenWidth(1.5 * profile.screenWidth)),
                [&](const platform::display::TexturePtr&, const QString&) { --waiting; });
        }
        ASSERT_TRUE(standinWaitUntil([&] { return waiting == 0; }, 30000));
        tap(*items()->viewButton());
        seconds(0.3);
        waitForPictures();
        ASSERT_TRUE(items()->itemsList()->visible());
    }
    std::shared_ptr<ItemRenderer> shownCard() const
    {
        const auto list = items()->itemsList();
        for (const auto& r : list->activeRenderers())
            if (auto card = std::dynamic_pointer_cast<ItemRenderer>(r); card && card->index() == list->horizontalPageIndex())
                return card;
        return nullptr;
    }
    // The shown card fills the items screen from its top: picture above the price band, which ends
    // on the screen's bottom edge, nothing scrolled.
    void expectCardInPlace(const ItemRenderer& card)
    {
        // The screen's own area: its bounds also hold the hidden grid's.
        const QRectF screen = items()->itemsList()->getBounds(nullptr);
        ASSERT_NEAR(screen.bottom(), profile.screenHeight, 0.5);
        const QRectF bounds = card.getBounds(nullptr);
        EXPECT_NEAR(bounds.top(), screen.top(), 0.5) << "the card is shifted down";
        EXPECT_NEAR(bounds.left(), 0, 0.5);
        EXPECT_NEAR(card.scrollArea()->verticalScrollPosition(), 0, 0.5);
        const QRectF picture = card.picture()->getBounds(nullptr);
        const QRectF price = card.priceBlock()->getBounds(nullptr);
        EXPECT_TRUE(card.picture()->visible() && card.picture()->isLoaded());
        EXPECT_GE(picture.top(), screen.top() - 0.5);
        EXPECT_LE(picture.bottom(), price.top() + 0.5) << "the picture slips under the price band";
        EXPECT_NEAR(price.bottom(), screen.bottom(), 0.5) << "the price band is cut off";
        // The price band's white shows on its bottom right corner, on the stage.
        render();
        EXPECT_EQ(pixel(int(price.right()) - 4, std::min(int(price.bottom()), profile.screenHeight) - 4), QColor(Qt::white));
        // The picture is drawn: along its middle the ring differs from the card's grey.
        const int y = int(picture.center().y());
        int away = 0;
        const QColor grey(ItemRenderer::BACKGROUND_COLOR);
        for (int x = int(picture.left()) + 2; x < int(picture.right()) - 2; x += 2) {
            const QColor c = pixel(x, y);
            away = std::max(away, std::abs(c.red() - grey.red()) + std::abs(c.green() - grey.green()) + std::abs(c.blue() - grey.blue()));
        }
        EXPECT_GT(away, 60) << "no picture along the middle of the card";
    }
};

// From the grid the toggle shows the card of the first tile in place at once, no swipe needed.
TEST_P(CardsOnTheStage, TheToggleFromTheGridShowsTheCardInPlace)
{
    ringsFromTheGrid(false);
    auto card = shownCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->item()->id(), "A17");
    expectCardInPlace(*card);
    save(QStringLiteral("cards_after_toggle_%1").arg(GetParam()));
}

// Opened as cards, the first card stands in place too.
TEST_P(CardsOnTheStage, ACategoryOpenedAsCardsShowsItsFirstCardInPlace)
{
    begin(GetParam(), false);
    openCategory("c1", "Rings");
    waitForPictures();
    auto card = shownCard();
    ASSERT_TRUE(card);
    expectCardInPlace(*card);
}

// The cards' pictures already in the shared cache, as after the single-item screen showed them:
// a card off the page gets its picture before it was ever drawn. Each card, R03 (no 480 picture)
// among them, opens at its top with its picture above the price like any other.
TEST_P(CardsOnTheStage, EveryCardOpensAtItsTopWithItsPicture)
{
    ringsFromTheGrid(true);
    for (const QString id : { "A17", "42", "R03", "R04" }) {
        SCOPED_TRACE(id.toStdString());
        auto card = shownCard();
        ASSERT_TRUE(card);
        ASSERT_EQ(card->item()->id(), id);
        expectCardInPlace(*card);
        if (id == "R03")
            save(QStringLiteral("cards_R03_%1").arg(GetParam()));
        swipe();
        waitForPictures();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, CardsOnTheStage, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return std::string(info.param); });

} // namespace

namespace {

class ItemsAtRest : public ItemsInShell {
protected:
    // The screen with its pictures in and its counter faded: nothing moves any more.
    void settle()
    {
        waitForPictures();
        seconds(4);
    }
};

// A new grid makes its tiles a row a frame rather than all in the frame its first page lands in.
class GridBuiltOverFrames : public ItemsAtRest {
protected:
    // A category's grid, slid in before its first page lands (the frames run no network), then
    // the page: no frame has run since. Without `spread` the grid makes every tile at once.
    void openGrid(bool spread = true)
    {
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN,
            QStringLiteral("Rings"));
        request->filterVO = std::make_shared<FilterVO>(nullptr, nullptr,
            std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }));
        const int pages = count("ItemsLoadedEvent.items_loaded");
        dispatch(request);
        ASSERT_TRUE(items());
        if (!spread)
            items()->grid()->setRendererBudget(0);
        seconds(0.5);
        ASSERT_EQ(items()->grid()->activeRendererCount(), 0);
        ASSERT_TRUE(standinWaitUntil([&] { return count("ItemsLoadedEvent.items_loaded") > pages; }, 30000));
    }
    // The tile for the item at `index`, its centre on the stage where the grid puts it.
    QPointF placeOf(int index) const
    {
        const auto grid = items()->grid();
        const QRectF box = grid->getBounds(nullptr);
        return { box.left() + (index % 2 + 0.5) * box.width() / 2,
            box.top() + (index / 2) * rowHeight() + 40 - grid->verticalScrollPosition() };
    }
};

TEST_F(GridBuiltOverFrames, TilesComeInARowAFrameAndEndAsTheGridBuiltAtOnce)
{
    begin("androidphone", true);
    openGrid();
    const auto grid = items()->grid();
    std::vector<int> made { grid->activeRendererCount() };
    for (int i = 0; i < 5; ++i) {
        frames(1);
        made.push_back(grid->activeRendererCount());
    }
    // The page's frame makes the first row; 1920 px of rows 768 px high hold three.
    EXPECT_EQ(made, std::vector<int>({ 0, 2, 4, 6, 6, 6 }));
    settle();
    for (int i = 0; i < 6; ++i) {
        const auto tile = tileOf(i);
        ASSERT_TRUE(tile) << i;
        const QRectF box = tile->getBounds(nullptr);
        EXPECT_NEAR(box.center().x(), placeOf(i).x(), 1) << i;
        EXPECT_EQ(tile->item(), grid->dataProvider()->getItemAt(i).as<ItemVO>()) << i;
        EXPECT_EQ(tile->price()->currentPrice()->text(), tile->item()->priceTitle()) << i;
        EXPECT_TRUE(tile->image()->isLoaded()) << i;
    }
    const QImage spread = render().copy();
    save(QStringLiteral("items_grid_built_over_frames"));

    openGrid(false);
    frames(1);
    EXPECT_EQ(items()->grid()->activeRendererCount(), 6) << "every tile in the page's own frame";
    settle();
    EXPECT_TRUE(render() == spread) << "the grid built over frames differs from the grid built at once";
}

// A long jump down the grid needs a screenful of new tiles, made a row a frame as well; a tap in
// that time lands on the tile under it all the same. (A new grid's loading cover takes the touches
// while its first tiles come in.)
TEST_F(GridBuiltOverFrames, ATapOnATileNotYetMadeOpensItsItem)
{
    begin("androidphone", true);
    openCategory("c1", "Rings"); // pages of 7, 10 and 3
    loadEveryPage(17);
    settle();
    const auto grid = items()->grid();
    ASSERT_GE(grid->dataProvider()->length(), 16);
    grid->setVerticalScrollPosition(5 * rowHeight());
    ASSERT_TRUE(tileOf(10));
    ASSERT_FALSE(tileOf(15)) << "the row at the foot waits for a later frame";
    const ItemVOPtr item = grid->dataProvider()->getItemAt(15).as<ItemVO>();
    tap(placeOf(15));
    const auto request = last<ShowScreenEvent>("SHOW");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->screenId(), ScreensNames::SPECIFIC_ITEM_SCREEN);
    EXPECT_EQ(request->itemVO, item);
}

TEST_F(ItemsAtRest, AGridWithNoRoomToScrollComesToRestAndFollowsItsPlace)
{
    begin("androidphone");
    openCategory("c2", "Earrings"); // three items: the grid has two rows and nothing to scroll
    swipe();
    swipe();
    ASSERT_EQ(page(), 2);
    settle();
    EXPECT_EQ(redrawsIn(30), 0) << "the cards at rest";

    tap(*items()->viewButton());
    settle();
    EXPECT_LE(items()->grid()->maxVerticalScrollPosition(), 0);
    EXPECT_EQ(redrawsIn(30), 0) << "the grid at rest";
    EXPECT_EQ(items()->currentItemIndex(), 0) << "the first item of the top row, not the card it came from";
    save("items_short_grid_androidphone");

    tap(*items()->viewButton());
    settle();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(redrawsIn(30), 0);
}

TEST_F(ItemsAtRest, TheGridAndTheSingleItemScreenComeToRest)
{
    // On the iPhone 4 the side menu asks for drawing every frame at rest (left to the shell).
    begin("androidphone", true);
    openCategory("c5", "Bangles");
    settle();
    EXPECT_EQ(redrawsIn(30), 0) << "grid";
    auto tile = tileOf(1);
    ASSERT_TRUE(tile);
    tap(*tile);
    seconds(0.5);
    auto single = activeScreen<SpecificItemScreen>();
    ASSERT_TRUE(single);
    // Its cards' pictures in: no spinner turns any more.
    ASSERT_TRUE(standinWaitUntil(
        [&] {
            frames(1);
            if (single->preloader())
                return false;
            for (const auto& r : single->itemsList()->activeRenderers())
                if (auto card = std::dynamic_pointer_cast<ItemRenderer>(r); card && card->preloader())
                    return false;
            return true;
        },
        30000));
    seconds(4);
    EXPECT_EQ(redrawsIn(30), 0) << "single item";
}

// The grid at its end when a page lands: the last tile, made while the page is taken in, asks for
// the page after it.
TEST_F(ItemsInShell, AnAskMadeWhileAPageIsTakenInIsSent)
{
    begin("androidphone", true);
    openCategory("c1", "Rings"); // pages of 7, 10 and 3
    context->bus()->addEventListener(InventoryEvent::ITEMS_ADDED_NEXT, [this](const platform::mvc::EventPtr&) {
        auto grid = items()->grid();
        grid->validate();
        grid->setVerticalScrollPosition(grid->maxVerticalScrollPosition());
        grid->validate();
        // The last tile now, within the page's arrival, rather than a frame later.
        grid->makeOwedRenderers();
    });
    items()->grid()->setVerticalScrollPosition(items()->grid()->maxVerticalScrollPosition());
    seconds(0.2);
    ASSERT_TRUE(standinWaitUntil([&] { return count("NEXT_ITEMS_LOADED") >= 2; }, 15000));
    // The short third page leaves the grid at its end again: its own ask follows as well.
    ASSERT_TRUE(standinWaitUntil([&] { return count("NEXT_ITEMS_LOADED") >= 3; }, 15000));
    QStringList asked;
    for (const auto& r : standin.requestsTo("/api/items"))
        asked << QUrlQuery(QString::fromUtf8(r.query)).queryItemValue("skip");
    EXPECT_EQ(asked, QStringList({ "0", "10", "20", "30" })) << "each ask names the page after the one taken in";
}

TEST_F(ItemsInShell, AnEmptyPreviousPageEndsTheAskingForOne)
{
    begin("androidphone");
    record({ "PREV_ITEMS_LOADED" });
    openCategory("c2", "Earrings"); // three items: nothing before offset 10
    auto inventory = get<InventoryModel>();
    inventory->setOffset(20);
    inventory->setFirstPageOffset(20);
    const int asks = count("LOAD_MORE_ITEMS");
    items()->dispatchEventWith(ItemsScreen::LOAD_PREV_ITEMS);
    ASSERT_EQ(count("LOAD_MORE_ITEMS"), asks + 1);
    EXPECT_EQ(last<InventoryEvent>("LOAD_MORE_ITEMS")->offset(), 10);
    ASSERT_TRUE(standinWaitUntil([&] { return count("PREV_ITEMS_LOADED") >= 1; }, 15000));
    seconds(0.2);
    for (int i = 0; i < 3; ++i) {
        items()->dispatchEventWith(ItemsScreen::LOAD_PREV_ITEMS);
        seconds(0.2);
    }
    EXPECT_EQ(count("LOAD_MORE_ITEMS"), asks + 1) << "no page before the list's start is asked for again";
    EXPECT_EQ(items()->displayedItemCount(), 3);
}

// A page whose records the app dropped as disabled is no end: the list moves past it and pages on.
TEST_F(ItemsInShell, APageOfOnlyDisabledRecordsDoesNotEndThePaging)
{
    begin("androidphone");
    openCategory("c5", "Bangles");
    auto inventory = get<InventoryModel>();
    const int offset = inventory->offset();
    const int shown = items()->displayedItemCount();
    dispatch(std::make_shared<ItemsLoadedEvent>(
        ItemsLoadedEvent::NEXT_ITEMS_LOADED, std::make_shared<ItemVOList>(), -1, 10));
    seconds(0.2);
    EXPECT_EQ(inventory->offset(), offset + 10) << "past the dropped page";
    EXPECT_EQ(items()->displayedItemCount(), shown);
    const int asks = count("LOAD_MORE_ITEMS");
    items()->dispatchEventWith(ItemsScreen::LOAD_NEXT_ITEMS);
    ASSERT_EQ(count("LOAD_MORE_ITEMS"), asks + 1) << "the paging goes on";
    EXPECT_EQ(last<InventoryEvent>("LOAD_MORE_ITEMS")->offset(), offset + 20);

    // A page of no records at all ends it.
    ASSERT_TRUE(standinWaitUntil([&] { return count("NEXT_ITEMS_LOADED") >= 2; }, 10000));
    dispatch(std::make_shared<ItemsLoadedEvent>(ItemsLoadedEvent::NEXT_ITEMS_LOADED, std::make_shared<ItemVOList>()));
    items()->dispatchEventWith(ItemsScreen::LOAD_NEXT_ITEMS);
    EXPECT_EQ(count("LOAD_MORE_ITEMS"), asks + 1);
}

// The screen goes while its zoom is open: the closing panel no longer holds the back key.
TEST_F(ItemsInShell, TheBackKeyRightAfterTheScreenLeftWithItsZoomOpenActs)
{
    begin("androidphone");
    openCategory("c5", "Bangles");
    waitForPictures();
    auto card = std::dynamic_pointer_cast<ItemRenderer>(
        items()->itemsList()->rendererFor(items()->collection()->getItemAt(0)));
    ASSERT_TRUE(card);
    tap(*card->actions()->zoomButton());
    seconds(0.5);
    auto navigation = get<NavigationAndScreensModel>();
    ASSERT_FALSE(navigation->zoom.expired());

    std::weak_ptr<ItemsScreen> leaving = items();
    dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::WISH_LIST_SCREEN));
    for (int i = 0; i < 60 && leaving.lock() && leaving.lock()->stage(); ++i)
        frames(1);
    ASSERT_FALSE(leaving.lock() && leaving.lock()->stage()) << "the items screen has left";
    EXPECT_TRUE(navigation->zoom.expired());
    const int shows = count("SHOW");
    dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
    frames(1);
    EXPECT_EQ(count("SHOW"), shows + 1) << "the back key walks back at once";
}

} // namespace
