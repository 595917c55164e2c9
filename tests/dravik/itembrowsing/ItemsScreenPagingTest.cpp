#include "ScreensFixture.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace dravik;

namespace {

class ItemsScreenPaging : public ScreensFixture {
protected:
    void SetUp() override
    {
        user->setIsGridViewSelected(false);
        ItemRenderer::HINT_ARROW = false;
    }
    void expectNoDuplicates()
    {
        const QStringList ids = shownIds();
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << ids.join(",").toStdString();
        QStringList model;
        for (const auto& item : *inventory->items())
            model << item->id();
        EXPECT_EQ(ids, model);
    }
};

TEST_F(ItemsScreenPaging, ACardNearTheEndAsksForTheNextPageOnceWhileItLoads)
{
    // Rings: 23 items, of which 3 of the first page are disabled: pages of 7, 10 and 3 cards.
    openCategory("c1", "Rings");
    ASSERT_TRUE(waitForItemPages(1));
    EXPECT_EQ(skips(), QStringList({ "0" }));
    ASSERT_EQ(itemsScreen()->displayedItemCount(), 7);

    // A slow next page: the cards at 5 and 6 and the rests on them ask once in all.
    standin.setFault("/api/items", standin::Fault::slow(400));
    for (int i = 0; i < 6; ++i)
        swipe();
    EXPECT_EQ(page(), 6);
    EXPECT_TRUE(itemsScreen()->preloaderAfterItem());
    ASSERT_TRUE(waitForItemPages(2));
    EXPECT_EQ(skips(), QStringList({ "0", "10" }));
    EXPECT_FALSE(itemsScreen()->preloaderAfterItem());
    EXPECT_EQ(itemsScreen()->displayedItemCount(), 17);
    expectNoDuplicates();

    // On to the last page, then past the end: the empty page ends the asking.
    standin.clearFaults();
    for (int i = 0; i < 9; ++i)
        swipe();
    ASSERT_TRUE(waitForItemPages(3));
    EXPECT_EQ(itemsScreen()->displayedItemCount(), 20);
    for (int i = 0; i < 4; ++i)
        swipe();
    ASSERT_TRUE(waitForItemPages(4));
    EXPECT_EQ(skips(), QStringList({ "0", "10", "20", "30" }));
    EXPECT_EQ(page(), 19);
    swipe(false);
    swipe();
    eventloop::waitUntil([] { return false; }, 200);
    EXPECT_EQ(skips().size(), 4) << "no further page past the end";
    expectNoDuplicates();
}

TEST_F(ItemsScreenPaging, AShortFirstPageStillReachesTheNextPage)
{
    openCategory("c2", "Earrings"); // three items
    ASSERT_TRUE(waitForItemPages(1));
    ASSERT_EQ(itemsScreen()->displayedItemCount(), 3);
    swipe();
    ASSERT_TRUE(waitForItemPages(2));
    EXPECT_EQ(skips(), QStringList({ "0", "10" }));
}

struct PreviousCase {
    const char* name;
    int offset;
    int firstPageOffset;
    int shown;
    int asked; // -1: none
};

TEST_F(ItemsScreenPaging, ThePreviousPageIsAskedOnlyWhenOneIsMissingBeforeTheList)
{
    const PreviousCase cases[] = {
        { "a list from the start", 0, 0, 7, -1 },
        { "two full pages from the start", 10, 0, 20, -1 },
        { "one page shown at offset 10", 10, 10, 10, 0 },
        { "fifteen shown at offset 20", 20, 10, 15, 10 },
        { "a thinned page at offset 10 after one from 0", 10, 0, 15, -1 },
    };
    openCategory("c1", "Rings");
    ASSERT_TRUE(waitForItemPages(1));
    for (const PreviousCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = std::make_shared<ItemVOList>(inventory->items()->mid(0, 1));
        while (shown->size() < c.shown)
            shown->append(std::make_shared<ItemVO>(QJsonObject { { "id", QString::number(shown->size() + 100) } }));
        itemsScreen()->clearItemsList(false);
        itemsScreen()->updateItemsList(shown);
        inventory->setOffset(c.offset);
        inventory->setFirstPageOffset(c.firstPageOffset);
        const int asksBefore = count("LOAD_MORE_ITEMS");
        const int pagesBefore = int(standin.requestsTo("/api/items").size());
        itemsScreen()->dispatchEventWith(ItemsScreen::LOAD_PREV_ITEMS);
        const bool asked = count("LOAD_MORE_ITEMS") > asksBefore;
        EXPECT_EQ(asked, c.asked >= 0);
        if (asked && c.asked >= 0) {
            EXPECT_EQ(int(last<InventoryEvent>("LOAD_MORE_ITEMS")->offset()), c.asked);
            waitForItemPages(pagesBefore + 1);
        }
    }
}

TEST_F(ItemsScreenPaging, AListReopenedFurtherOnFillsInThePagesBeforeIt)
{
    // The history's way back to a list left at its third page asks from there.
    auto show = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Category", "Rings");
    show->filterVO = std::make_shared<FilterVO>();
    show->filterVO->categories = std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") });
    show->offset = 20;
    dispatch(show);
    ASSERT_TRUE(waitForItemPages(1));
    ASSERT_EQ(skips(), QStringList({ "20" }));
    // Resting at the first card of three wants the page before, put exactly in front.
    swipe();
    swipe(false);
    // The short page also asks for the page after it, which comes back empty.
    ASSERT_TRUE(waitForItemPages(3));
    QStringList asked = skips();
    asked.sort();
    EXPECT_EQ(asked, QStringList({ "10", "20", "30" }));
    ASSERT_EQ(itemsScreen()->displayedItemCount(), 13);
    EXPECT_EQ(shownIds().first(), "R11");
    EXPECT_EQ(shownIds().at(10), "R21");
    expectNoDuplicates();
}

} // namespace
