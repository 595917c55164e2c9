#include "dravik/rest/ClientFixture.h"
#include "support/StandinHttp.h"

#include "dravik/controller/BrandsLoadedCommand.h"
#include "dravik/controller/CategoriesLoadedCommand.h"
#include "dravik/controller/ClearFilterCommand.h"
#include "dravik/controller/InventoryLoadMoreItems.h"
#include "dravik/controller/InventoryLoadSpecificItem.h"
#include "dravik/controller/ItemsLoadedCommand.h"
#include "dravik/controller/LoadCategoryByIDCommand.h"
#include "dravik/controller/LoadCategoryOrFilterCommand.h"
#include "dravik/controller/LoadCollectionByIdCommand.h"
#include "dravik/controller/LoadFreshItemsList.h"
#include "dravik/controller/LoadInventoryCommand.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"
#include "dravik/controller/event/CategoriesLoadedEvent.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/FilterEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"

#include <QJsonArray>

using namespace dravik;

namespace {

// The loading commands mapped as the application maps them, the clients talking to the stand-in.
class CatalogueLoadingTest : public ClientFixture {
protected:
    CatalogueLoadingTest()
    {
        auto& m = context.commandMap();
        // One command serves the first, the next and the previous page, told apart by the type of
        // the event. The show event is mapped too, so asking for a screen is enough to start a
        // load.
        m.mapEvent<LoadInventoryCommand>(ContextEvent::LOAD_INVENTORY);
        m.mapEvent<ItemsLoadedCommand>(ItemsLoadedEvent::ITEMS_LOADED);
        m.mapEvent<ItemsLoadedCommand>(ItemsLoadedEvent::NEXT_ITEMS_LOADED);
        m.mapEvent<ItemsLoadedCommand>(ItemsLoadedEvent::PREV_ITEMS_LOADED);
        m.mapEvent<CategoriesLoadedCommand>(CategoriesLoadedEvent::CATEGORIES_LOADED);
        m.mapEvent<BrandsLoadedCommand>(BrandsLoadedEvent::BRANDS_LOADED);
        m.mapEvent<LoadCategoryByIDCommand>(InventoryEvent::LOAD_CATEGORY);
        m.mapEvent<LoadCollectionByIdCommand>(InventoryEvent::LOAD_COLLECTION);
        m.mapEvent<InventoryLoadMoreItems>(InventoryEvent::LOAD_MORE_ITEMS);
        m.mapEvent<LoadFreshItemsList>(InventoryEvent::LOAD_FRESH_ITEMS_LIST);
        m.mapEvent<InventoryLoadSpecificItem>(InventoryEvent::SPECIFIC_ITEM_INFO_LOAD);
        m.mapEvent<LoadCategoryOrFilterCommand>(ShowScreenEvent::SHOW);
        m.mapEvent<ClearFilterCommand>(FilterEvent::CLEAR);

        // eventTypes() is compared as an exact list, so adding a type here changes what several
        // tests must expect.
        record({ FilterEvent::SHOW_HEADER, FilterEvent::HIDE_HEADER, InventoryEvent::ITEMS_CLEARED,
                 InventoryEvent::ITEMS_UPDATED, InventoryEvent::ITEMS_ADDED_NEXT, InventoryEvent::ITEMS_ADDED_PREV,
                 InventoryEvent::MORE_ITEMS_START_LOADING, InventoryEvent::BRANDS_UPDATED,
                 InventoryEvent::CATEGORIES_UPDATED });
        // Notes the size at the moment of each update. The final list could not show that a first
        // page arrives as an update to empty followed by one with items.
        context.bus()->addEventListener(InventoryEvent::ITEMS_UPDATED, [this](const platform::mvc::EventPtr&) {
            updatedSizes << int(inventory->items()->size());
        });
    }

    void dispatch(const platform::mvc::EventPtr& e) { context.bus()->dispatchEvent(e); }

    // A category screen request with a filter, as the side menu or the history sends it.
    void showCategory(CategoryVOListPtr categories, int offset = 0, bool header = false)
    {
        // Price and brand stay empty, so of the filter just the categories can reach the query. A
        // header of true stands for a request from the filter pop-up.
        auto show = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Category", "Rings");
        show->filterVO = std::make_shared<FilterVO>(PriceRangeVOPtr {}, BrandVOListPtr {}, std::move(categories));
        show->offset = offset;
        show->showFilterHeader = header;
        dispatch(show);
    }
    static CategoryVOListPtr categoriesOf(std::initializer_list<CategoryVOPtr> list)
    {
        return std::make_shared<CategoryVOList>(list);
    }
    void loadMore(int offset)
    {
        // The offset is a position in the whole catalogue, not a number of pages: going on from 20
        // means passing 30.
        dispatch(std::make_shared<InventoryEvent>(InventoryEvent::LOAD_MORE_ITEMS, CategoryVOListPtr {}, offset));
    }
    // The enabled ids of the whole catalogue, in order, as the pages give them.
    QStringList held() const
    {
        QStringList out;
        for (const auto& item : *inventory->items())
            out << item->id();
        return out;
    }
    QList<QByteArray> itemQueries() const
    {
        // Queries are kept in the order they arrived, so comparing the list checks the sequence of
        // pages as well as their parameters.
        QList<QByteArray> out;
        for (const auto& r : standin.requestsTo("/api/items"))
            out << r.query;
        return out;
    }

    // One entry for each ITEMS_UPDATED, so a stored first page adds two.
    QList<int> updatedSizes;
};

TEST_F(CatalogueLoadingTest, AHomeScreenRequestClearsTheListAndAsksForNothing)
{
    // Gives the request something to clear; without a price set beforehand the check below would
    // pass even if nothing were reset.
    inventory->setCurrentPrice(std::make_shared<PriceRangeVO>(1, 2));
    dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Home"));
    EXPECT_EQ(eventTypes(), (QStringList { InventoryEvent::ITEMS_CLEARED, FilterEvent::HIDE_HEADER }));
    EXPECT_FALSE(inventory->currentPrice());
    // Lets the event loop run for a moment, so that a request sent by mistake has time to arrive
    // before the log is checked.
    eventloop::pumpFor(50);
    EXPECT_TRUE(standin.requests().isEmpty());
}

TEST_F(CatalogueLoadingTest, AFilteredRequestClearsTwiceThenTheFirstPageArrivesAsTwoUpdates)
{
    showCategory(categoriesOf({ CategoryVO::fromParams("c1", "Rings") }));
    // Checked before any waiting: the screen request clears the list, the header is hidden, and
    // the load clears once more. All this happens within the dispatch.
    EXPECT_EQ(eventTypes(), (QStringList { InventoryEvent::ITEMS_CLEARED, FilterEvent::HIDE_HEADER,
                                           InventoryEvent::ITEMS_CLEARED }));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(itemQueries(), QList<QByteArray> { "v=2&user_id=null&skip=0&limit=10&category_id=c1" });
    ASSERT_EQ(updatedSizes.size(), 2);
    EXPECT_EQ(updatedSizes.first(), 0);
    // The page asks for ten items and three of them are disabled, so seven are stored. The total
    // of the catalogue is kept apart in maxItems and may exceed what is held.
    EXPECT_EQ(updatedSizes.last(), 7) << "the three disabled items of the page are dropped";
    EXPECT_GT(inventory->maxItems(), 10);
    EXPECT_EQ(inventory->offset(), 0);

    // From the filter pop-up the header stays and the list is cleared once.
    events.clear();
    showCategory(categoriesOf({ CategoryVO::fromParams("c1", "Rings") }), 0, true);
    EXPECT_EQ(eventTypes(), (QStringList { FilterEvent::SHOW_HEADER, InventoryEvent::ITEMS_CLEARED }));
    ASSERT_TRUE(waitIdle());
}

TEST_F(CatalogueLoadingTest, PagingOnwardsBackwardsAndPastTheEnd)
{
    // A list reopened from the history at offset 20 goes on at 30.
    showCategory(categoriesOf({ CategoryVO::generateCategoryAll() }), 20);
    ASSERT_TRUE(waitIdle());
    const QStringList first = held();
    EXPECT_EQ(inventory->offset(), 20);
    const int total = inventory->maxItems();

    // 20 + 10 asks for the page at 30. It is appended, so the items held before must still open
    // the list.
    loadMore(inventory->offset() + 10);
    EXPECT_EQ(count(InventoryEvent::MORE_ITEMS_START_LOADING), 1);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(count(InventoryEvent::ITEMS_ADDED_NEXT), 1);
    EXPECT_EQ(inventory->offset(), 30);
    EXPECT_EQ(held().mid(0, first.size()), first);
    const QStringList onwards = held();

    // The pages at 20 and 30 are held, so the one before them is at 30 - 20 = 10. Its items go in
    // front and the offset stays at 30, as it belongs to the last page appended, not to the first
    // one held.
    loadMore(inventory->offset() - 20);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(count(InventoryEvent::ITEMS_ADDED_PREV), 1);
    EXPECT_EQ(inventory->offset(), 30);
    EXPECT_EQ(held().mid(held().size() - onwards.size()), onwards);
    // The pages held now start at 10, 20 and 30.
    EXPECT_EQ(inventory->pagesCount(), 3);
    EXPECT_EQ(inventory->maxItems(), total) << "further pages carry no total";

    // Past the end: an empty page changes nothing and the model announces nothing.
    const QStringList before = held();
    events.clear();
    // The request is still sent and its start announced; only the empty answer goes unannounced.
    // That is why the event log is cleared first and must then hold exactly one entry.
    loadMore(total + 10);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(eventTypes(), QStringList { InventoryEvent::MORE_ITEMS_START_LOADING });
    EXPECT_EQ(held(), before);
    EXPECT_EQ(inventory->offset(), 30);
    // mid(1) leaves out the opening request at 20; the rest must follow in the order of the three
    // calls.
    EXPECT_EQ(itemQueries().mid(1), (QList<QByteArray> { "v=2&user_id=null&skip=30&limit=10",
                                                       "v=2&user_id=null&skip=10&limit=10",
                                                       "v=2&user_id=null&skip=" + QByteArray::number(total + 10)
                                                           + "&limit=10" }));
}

// The items screen asks for the page before at the model's offset less a page, the model's offset
// being that of the last page appended; a reopened list starts further on.
TEST_F(CatalogueLoadingTest, AReopenedListPagesBackToTheStartWithoutRepeatingItems)
{
    // With the offset at 30 this passes 20, a page already held, yet the request must go to 10,
    // the page before the first one held. The position passed in gives the direction, not the
    // final page.
    const auto pageBefore = [this] { loadMore(inventory->offset() - 10); };
    showCategory(categoriesOf({ CategoryVO::generateCategoryAll() }), 20);
    ASSERT_TRUE(waitIdle());
    loadMore(inventory->offset() + 10);
    ASSERT_TRUE(waitIdle());
    pageBefore();
    ASSERT_TRUE(waitIdle());
    // Two asks while the first is on its way: the second answer is the same page and is dropped.
    pageBefore();
    pageBefore();
    ASSERT_TRUE(waitIdle());
    // The list now starts at 0, so this call must send nothing. The short pump gives a wrong
    // request time to show up in the queries below.
    pageBefore();
    eventloop::pumpFor(50);

    QStringList ids = held();
    // removeDuplicates returns how many entries it took out, so zero means that no item was stored
    // twice.
    EXPECT_EQ(ids.removeDuplicates(), 0) << held().join(',').toStdString();
    EXPECT_EQ(inventory->offset(), 30);
    // Three requests went backwards, but the repeated page at 0 was dropped, which leaves two
    // additions.
    EXPECT_EQ(count(InventoryEvent::ITEMS_ADDED_PREV), 2);
    EXPECT_EQ(itemQueries(), (QList<QByteArray> { "v=2&user_id=null&skip=20&limit=10",
                                                "v=2&user_id=null&skip=30&limit=10",
                                                "v=2&user_id=null&skip=10&limit=10",
                                                "v=2&user_id=null&skip=0&limit=10",
                                                "v=2&user_id=null&skip=0&limit=10" }))
        << "nothing lies before the first page";

    // The whole catalogue from its start, in order.
    QStringList expected;
    // Fetches the pages at 0, 10, 20 and 30 directly, after the queries were compared, so these
    // requests cannot disturb that check. Disabled items are skipped as the model skips them.
    for (int skip = 0; skip <= 30; skip += 10) {
        const auto page = standinHttp("GET", config->itemsURL() + "&user_id=null&skip=" + QString::number(skip)
                                                 + "&limit=10");
        for (const QJsonValue v : page.json().object().value("items").toArray()) {
            if (ItemVO(v).enabled())
                expected << ItemVO(v).id();
        }
    }
    EXPECT_EQ(held(), expected);
}

TEST_F(CatalogueLoadingTest, APageOfAClearedListIsDropped)
{
    // Holds back the answer for c1, so that it arrives after the home request has cleared its list
    // and the c2 list has been asked for.
    standin.setFault("/api/items", standin::Fault::slow(300, 1));
    showCategory(categoriesOf({ CategoryVO::fromParams("c1", "Rings") }));
    dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Home"));
    showCategory(categoriesOf({ CategoryVO::fromParams("c2", "Earrings") }));
    ASSERT_TRUE(waitIdle());

    EXPECT_EQ(log.named(InventoryService::STALE_PAGE_DROPPED).size(), 1);
    // One stored first page gives two updates, to empty and to filled. Four would mean that the
    // late page for c1 had been stored as well.
    EXPECT_EQ(updatedSizes.size(), 2) << "only the second list is stored";
    const auto page = standinHttp("GET", config->itemsURL() + "&user_id=null&skip=0&limit=10&category_id=c2");
    QStringList expected;
    for (const QJsonValue v : page.json().object().value("items").toArray()) {
        if (ItemVO(v).enabled())
            expected << ItemVO(v).id();
    }
    EXPECT_EQ(held(), expected);
}

TEST_F(CatalogueLoadingTest, FreshListsAndCollectionsDropTheFilter)
{
    // Both a price and a category are set, and the first query below must carry neither.
    inventory->setCurrentPrice(std::make_shared<PriceRangeVO>(5000, 20000));
    inventory->setCurrentCategories(categoriesOf({ CategoryVO::fromParams("c1", "Rings") }));
    dispatch(std::make_shared<InventoryEvent>(InventoryEvent::LOAD_FRESH_ITEMS_LIST));
    ASSERT_TRUE(waitIdle());

    // Set again because the fresh list has just dropped it; the collection load has to drop it for
    // itself.
    inventory->setCurrentPrice(std::make_shared<PriceRangeVO>(5000, 20000));
    auto collection = std::make_shared<InventoryEvent>(InventoryEvent::LOAD_COLLECTION);
    collection->setCollectionId("17");
    dispatch(collection);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(itemQueries(), (QList<QByteArray> { "v=2&user_id=null&skip=0&limit=10",
                                                "v=2&user_id=null&skip=0&limit=10&collection_id=17" }));
    EXPECT_EQ(inventory->currentCollection(), "17");
    // One clear for each of the two loads.
    EXPECT_EQ(count(InventoryEvent::ITEMS_CLEARED), 2);
}

TEST_F(CatalogueLoadingTest, CategoryByIdSetsItsPageAndOffset)
{
    dispatch(std::make_shared<InventoryEvent>(InventoryEvent::LOAD_CATEGORY,
                                              categoriesOf({ CategoryVO::fromParams("c1", "Rings") }), 20));
    // Page and offset are set within the dispatch, before any answer: with ten items to a page,
    // offset 20 is page 20 / 10 + 1 = 3.
    EXPECT_EQ(inventory->currentPage(), 3);
    EXPECT_EQ(inventory->offset(), 20);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(itemQueries(), QList<QByteArray> { "v=2&user_id=null&skip=20&limit=10&category_id=c1" });
}

TEST_F(CatalogueLoadingTest, ListsAndSingleItemsAreAskedForAndStored)
{
    dispatch(std::make_shared<ContextEvent>(ContextEvent::LOAD_INVENTORY));
    auto single = std::make_shared<InventoryEvent>(InventoryEvent::SPECIFIC_ITEM_INFO_LOAD);
    single->setItemId("A17");
    dispatch(single);
    // The brands are awaited by name and then the clients until idle, so the single item's answer
    // is in as well before the events are compared.
    ASSERT_TRUE(waitFor(InventoryEvent::BRANDS_UPDATED));
    ASSERT_TRUE(waitIdle());
    // The single item announces none of the recorded types, so the list holds just the two
    // updates, categories before brands.
    EXPECT_EQ(eventTypes(), (QStringList { InventoryEvent::CATEGORIES_UPDATED, InventoryEvent::BRANDS_UPDATED }));
    EXPECT_EQ(inventory->categories()->first()->id(), CategoryVO::CATEGORY_ALL);
    EXPECT_EQ(inventory->brands()->first()->title(), "Aurora");
    // The slash at the end keeps requests for item lists, which go to /api/items, out of the
    // count.
    EXPECT_EQ(standin.requestsTo("/api/item/").size(), 1);
}

} // namespace
