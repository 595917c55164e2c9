/*
 * Pins down what InventoryModel announces on the bus and what it keeps, replaces or resets when
 * its lists are set, extended, cleared or searched. The listeners collect six event types in
 * received, and some tests empty it after their set-up calls so that only the call under test
 * counts. Pointer comparisons matter as much as content, because they show whether the model hands
 * back the given list or builds a new one.
 */
#include "ModelFixture.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/model/InventoryModel.h"

using namespace dravik;

class InventoryModelTest : public ModelFixture {
protected:
    InventoryModelTest()
    {
        listen({ InventoryEvent::CATEGORIES_UPDATED, InventoryEvent::BRANDS_UPDATED, InventoryEvent::ITEMS_UPDATED,
            InventoryEvent::ITEMS_ADDED_NEXT, InventoryEvent::ITEMS_ADDED_PREV, InventoryEvent::ITEMS_CLEARED });
    }

    // Builds new item objects on each call, so two lists with the id "a" share no object. A match
    // between them can only come from the id.
    static ItemVOListPtr items(std::initializer_list<const char*> idList)
    {
        auto list = std::make_shared<ItemVOList>();
        for (const char* id : idList)
            list->append(item(id));
        return list;
    }

    InventoryModel model { injector };
};

TEST_F(InventoryModelTest, EverySetterCallIsAnnounced)
{
    auto categories = std::make_shared<CategoryVOList>();
    model.setCategories(categories);
    // Setting the very same list again still sends an event; the setter doesn't compare with the
    // stored value.
    model.setCategories(categories);
    model.setBrands(std::make_shared<BrandVOList>());
    // A null list is stored as an empty one, so items() can be read after this call. That differs
    // from clear(), which leaves items() null.
    model.setItems(nullptr);
    EXPECT_EQ(receivedTypes(),
        (QStringList { "CATEGORIES_UPDATED", "CATEGORIES_UPDATED", "BRANDS_UPDATED", "ITEMS_UPDATED" }));
    EXPECT_EQ(model.categories(), categories);
    ASSERT_TRUE(model.items());
    EXPECT_TRUE(model.items()->isEmpty());

    const ItemVOListPtr page = items({ "a" });
    model.setItems(page);
    EXPECT_EQ(model.items(), page);
}

TEST_F(InventoryModelTest, AddItemsMakesANewListAndLeavesTheOldOne)
{
    const ItemVOListPtr first = items({ "a", "b" });
    model.setItems(first);
    received.clear();

    // Appending builds a third list from the old and new entries. A holder of first still sees two
    // items, while the item objects themselves are shared between both lists.
    model.addItems(items({ "c", "d" }));
    EXPECT_EQ(ids(model.items()), (QStringList { "a", "b", "c", "d" }));
    EXPECT_NE(model.items(), first);
    EXPECT_EQ(ids(first), (QStringList { "a", "b" }));
    EXPECT_EQ(model.items()->at(0), first->at(0));

    const ItemVOListPtr second = model.items();
    // With true the page goes in front, in its own order: y, z before a, b, c, d. The event type
    // changes to ITEMS_ADDED_PREV as well.
    model.addItems(items({ "y", "z" }), true);
    EXPECT_EQ(ids(model.items()), (QStringList { "y", "z", "a", "b", "c", "d" }));
    EXPECT_EQ(second->size(), 4);
    EXPECT_EQ(receivedTypes(), (QStringList { "ITEMS_ADDED_NEXT", "ITEMS_ADDED_PREV" }));
}

TEST_F(InventoryModelTest, AddItemsWithoutAListFailsAndChangesNothing)
{
    model.setItems(items({ "a" }));
    // Setting a list and clearing it shows that clear() brings back the state in which addItems
    // throws.
    model.clear();
    received.clear();
    try {
        model.addItems(items({ "c" }));
        FAIL() << "addItems without a list must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "There is no initial items");
    }
    // The failed call must leave no half-made list behind and send no event.
    EXPECT_FALSE(model.items());
    EXPECT_TRUE(received.empty());
}

TEST_F(InventoryModelTest, ClearResetsTheListCountersAndFilter)
{
    auto categories = std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::generateCategoryAny() });
    auto brands = std::make_shared<BrandVOList>();
    model.setCategories(categories);
    model.setBrands(brands);
    model.setItems(items({ "a" }));
    // The values set here differ from those after a reset, so a field that clear() skipped would
    // show up.
    model.setCurrentPrice(std::make_shared<PriceRangeVO>(4000, 5000000));
    model.setCurrentBrands(brands);
    model.setCurrentCategories(categories);
    model.setCurrentCollection("17");
    model.setPagesCount(3);
    model.setCurrentPage(2);
    model.setOffset(20);
    model.setFirstPageOffset(10);
    model.setMaxItems(23);
    received.clear();

    model.clear();
    EXPECT_EQ(receivedTypes(), QStringList { "ITEMS_CLEARED" });
    EXPECT_FALSE(model.items());
    // The page count goes back to 1, while the current page and both offsets go back to 0.
    EXPECT_EQ(model.pagesCount(), 1);
    EXPECT_EQ(model.currentPage(), 0);
    EXPECT_EQ(model.offset(), 0);
    EXPECT_EQ(model.firstPageOffset(), 0);
    // The maximum survives, and so do the full category and brand lists below, although the
    // current filter pointed at the same two objects.
    EXPECT_EQ(model.maxItems(), 23);
    EXPECT_FALSE(model.currentPrice());
    EXPECT_FALSE(model.currentBrands());
    EXPECT_FALSE(model.currentCategories());
    EXPECT_TRUE(model.currentCollection().isNull());
    EXPECT_EQ(model.categories(), categories);
    EXPECT_EQ(model.brands(), brands);
}

TEST_F(InventoryModelTest, LookupsByNames)
{
    auto rings = CategoryVO::fromParams("c1", "Rings");
    auto earrings = CategoryVO::fromParams("c2", "Earrings");
    auto bangles = CategoryVO::fromParams("c5", "Bangles");
    auto untitled = CategoryVO::fromParams("c9", QString());
    // Before the categories are set, a lookup by name gives an empty list, not null.
    EXPECT_TRUE(model.getCategoryVOsByName("Rings")->isEmpty());
    model.setCategories(std::make_shared<CategoryVOList>(CategoryVOList { rings, earrings, bangles, untitled }));

    // Names are split at commas and compared whole, with case and spaces counting: "Rings,
    // Earrings" finds only rings, because " Earrings" has a leading space. Results follow the
    // order of the model's list, not of the names, and a repeated name gives one hit. An empty
    // piece finds nothing, not even the category without a name.
    const struct {
        QString names;
        std::vector<CategoryVOPtr> expected;
    } cases[] = {
        { "Rings,Earrings", { rings, earrings } },
        { "Earrings,Rings", { rings, earrings } },
        { "Rings, Earrings", { rings } },
        { "rings", {} },
        { "Rings,Rings", { rings } },
        { "", {} },
        { QString(), {} },
        { "Bangles,,Nose Pins", { bangles } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.isNull() ? std::string("(none)") : c.names.toStdString());
        const CategoryVOListPtr found = model.getCategoryVOsByName(c.names);
        ASSERT_TRUE(found);
        EXPECT_EQ(std::vector<CategoryVOPtr>(found->begin(), found->end()), c.expected);
        // The caller gets a list of its own, so changing the result can't alter the model's
        // categories.
        EXPECT_NE(found, model.categories());
    }

    auto lumen = BrandVO::fromParams("b1", "Lumen");
    auto orra = BrandVO::fromParams("b2", "Orra");
    EXPECT_TRUE(model.getBrandVOsByName("Lumen")->isEmpty());
    model.setBrands(std::make_shared<BrandVOList>(BrandVOList { lumen, orra }));
    EXPECT_EQ(*model.getBrandVOsByName("Orra,Lumen"), (BrandVOList { lumen, orra }));
}

TEST_F(InventoryModelTest, LookupsById)
{
    EXPECT_FALSE(model.getCategoryVObyID("c1"));
    EXPECT_FALSE(model.getItemVObyID("a"));
    auto first = CategoryVO::fromParams("c1", "Rings");
    // Shares the id c1 with first, to show that the earlier of two duplicates is returned.
    auto twin = CategoryVO::fromParams("c1", "Rings again");
    model.setCategories(std::make_shared<CategoryVOList>(CategoryVOList { first, twin }));
    EXPECT_EQ(model.getCategoryVObyID("c1"), first);
    EXPECT_FALSE(model.getCategoryVObyID("C1"));
    model.setItems(items({ "a", "b" }));
    EXPECT_EQ(model.getItemVObyID("b"), model.items()->at(1));
    EXPECT_FALSE(model.getItemVObyID("c"));
}

TEST_F(InventoryModelTest, UpdateLikesMarksTheLoadedItems)
{
    // With no items loaded, this call has to do nothing; its likes aren't remembered for the list
    // set next, as the later check on "a" shows.
    model.updateLikes(items({ "a" }));
    model.setItems(items({ "a", "b", "c" }));
    model.items()->at(2)->setLiked(true);
    // The given list is the whole truth about likes: b becomes liked, c loses its mark, and x is
    // ignored because it isn't loaded.
    model.updateLikes(items({ "b", "x" }));
    EXPECT_FALSE(model.items()->at(0)->liked());
    EXPECT_TRUE(model.items()->at(1)->liked());
    EXPECT_FALSE(model.items()->at(2)->liked());
    model.updateLikes(std::make_shared<ItemVOList>());
    EXPECT_FALSE(model.items()->at(1)->liked());
    // The one event comes from setItems; updateLikes sends none of the types listened to.
    EXPECT_EQ(receivedTypes(), QStringList { "ITEMS_UPDATED" });
}
