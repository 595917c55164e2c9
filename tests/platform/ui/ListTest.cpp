#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Stage.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/TiledLayout.h"
#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using namespace platform::ui;

namespace {

// Rows of a fixed height that count how often they were given data.
class CountingRenderer : public DefaultListItemRenderer {
public:
    CountingRenderer() { setHeight(50); }
    void commitData() override
    {
        ++commits;
        DefaultListItemRenderer::commitData();
    }
    int commits = 0;
};

std::vector<ListItem> makeItems(int n)
{
    std::vector<ListItem> items;
    for (int i = 0; i < n; ++i)
        items.push_back(ListItem::fromMap({ { QStringLiteral("title"), QStringLiteral("Row %1").arg(i) } }));
    return items;
}

class ListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = animation::Animator::setShared(std::make_shared<animation::Animator>(clock));
        list->setItemRendererFactory([] { return std::make_shared<CountingRenderer>(); });
        list->setSize(300, 500);
        list->setDataProvider(data);
        list->addEventListener(List::RENDERER_ADD, [this](const mvc::EventPtr&) { ++added; });
        list->addEventListener(List::RENDERER_REMOVE, [this](const mvc::EventPtr&) { ++removed; });
        screen.stage()->addChild(list);
        screen.render();
    }
    void TearDown() override { animation::Animator::setShared(previous); }

    std::shared_ptr<animation::ManualClock> clock = std::make_shared<animation::ManualClock>();
    std::shared_ptr<animation::Animator> previous;
    test::OffscreenStage screen { 300, 500 };
    test::TouchDriver touch { screen.stage() };
    ListCollectionPtr data = std::make_shared<ListCollection>(makeItems(10000));
    ListPtr list = std::make_shared<List>();
    int added = 0;
    int removed = 0;
};

TEST_F(ListTest, TenThousandItemsNeedOnlyTheRenderersInView)
{
    // 500 px of 50 px rows: ten rows, and one more when a row is cut at each edge.
    EXPECT_LE(list->activeRendererCount(), 11);
    EXPECT_LE(list->createdRendererCount(), 12);
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 10000 * 50 - 500);
    auto first = list->rendererFor(data->getItemAt(0));
    const auto renderer = std::dynamic_pointer_cast<DefaultListItemRenderer>(first);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->label(), QStringLiteral("Row 0"));
}

TEST_F(ListTest, ScrollingRecyclesRenderersAndKeepsItemsByIdentity)
{
    auto row3 = list->rendererFor(data->getItemAt(3));
    auto* counting = dynamic_cast<CountingRenderer*>(row3.get());
    ASSERT_TRUE(counting);
    const int commitsBefore = counting->commits;

    list->setVerticalScrollPosition(120); // rows 2..12 now
    screen.render();
    EXPECT_EQ(list->rendererFor(data->getItemAt(3)), row3); // the same renderer, not re-given its item
    EXPECT_EQ(counting->commits, commitsBefore);
    EXPECT_FALSE(list->rendererFor(data->getItemAt(0)));

    list->setVerticalScrollPosition(250000);
    screen.render();
    EXPECT_LE(list->createdRendererCount(), 13);
    auto far = list->rendererFor(data->getItemAt(5000));
    ASSERT_TRUE(far);
    EXPECT_DOUBLE_EQ(far->y(), 5000 * 50.0);
    EXPECT_GT(added, 11);
    EXPECT_GT(removed, 0);
    EXPECT_EQ(added - removed, list->activeRendererCount());
}

TEST_F(ListTest, UpdatesReachTheRendererOfTheItem)
{
    auto row1 = list->rendererFor(data->getItemAt(1));
    auto* counting = dynamic_cast<CountingRenderer*>(row1.get());
    ASSERT_TRUE(counting);
    const int before = counting->commits;
    data->updateItemAt(1);
    EXPECT_EQ(counting->commits, before + 1);
    data->updateAll();
    EXPECT_EQ(counting->commits, before + 2);

    // Inserting at the start keeps every renderer on its item; the indices move on.
    data->addAllAt(makeItems(2), 0);
    screen.render();
    EXPECT_EQ(list->rendererFor(data->getItemAt(3)), row1);
    auto* indexed = dynamic_cast<IListItemRenderer*>(row1.get());
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->index(), 3);
}

TEST_F(ListTest, TapTriggersTheItemAndSelectsIt)
{
    ListItem triggered;
    int changes = 0;
    list->addEventListener<ListEvent>(List::ITEM_TRIGGERED, [&](const std::shared_ptr<ListEvent>& e) { triggered = e->item; });
    list->addEventListener(display::Event::CHANGE, [&](const mvc::EventPtr&) { ++changes; });
    touch.tap({ 100, 125 });
    EXPECT_EQ(triggered, data->getItemAt(2));
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(changes, 1);
    touch.tap({ 100, 125 }); // the selected row again: no new choice
    EXPECT_EQ(changes, 1);
}

TEST_F(ListTest, DragScrollsWithoutTriggeringRows)
{
    int triggers = 0;
    list->addEventListener(List::ITEM_TRIGGERED, [&](const mvc::EventPtr&) { ++triggers; });
    touch.drag({ 100, 400 }, { 100, 100 }, 10);
    EXPECT_EQ(triggers, 0);
    EXPECT_GT(list->verticalScrollPosition(), 250);
}

// The hook a layout has on the indices shown: here one more before the first.
class OneBeforeLayout : public VerticalLayout {
public:
    OneBeforeLayout()
    {
        setHorizontalAlign(HorizontalAlign::Justify);
        setUseVirtualLayout(true);
    }
    std::vector<int> getVisibleIndicesAtScrollPosition(double x, double y, double w, double h, int count) override
    {
        auto indices = VerticalLayout::getVisibleIndicesAtScrollPosition(x, y, w, h, count);
        if (!indices.empty() && indices.front() > 0)
            indices.insert(indices.begin(), indices.front() - 1);
        return indices;
    }
};

TEST_F(ListTest, LayoutHookAddsRenderersForMoreIndices)
{
    list->setLayout(std::make_shared<OneBeforeLayout>());
    list->setVerticalScrollPosition(1000); // first row in view: 20
    screen.render();
    EXPECT_TRUE(list->rendererFor(data->getItemAt(19)));
    EXPECT_FALSE(list->rendererFor(data->getItemAt(18)));
}

// A list that starts empty and is then filled by appending (as screens fill a list that the
// first, empty answer made) measures its rows then, and shows every row that fits.
TEST_F(ListTest, AListFilledAfterAnEmptyStartShowsEveryRowInView)
{
    auto tiles = std::make_shared<TiledRowsLayout>();
    tiles->setRequestedColumnCount(2);
    tiles->setUseSquareTiles(false);
    tiles->setUseVirtualLayout(true);
    list->setLayout(tiles);
    auto empty = std::make_shared<ListCollection>(std::vector<ListItem> {});
    list->setDataProvider(empty);
    screen.render();
    EXPECT_EQ(list->activeRendererCount(), 0);
    empty->addAll(makeItems(30));
    screen.render();
    // Rows as wide as the list, 50 px high, in 500 px: ten.
    EXPECT_GE(list->activeRendererCount(), 10);
    EXPECT_TRUE(list->rendererFor(empty->getItemAt(9)));
}

// A list with a budget of renderers a frame fills its view frame by frame, in the order of its
// items, and ends in the same renderers as a list without one; a touch meanwhile makes the rest
// first and lands on the row under it.
class BudgetedList : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        data = std::make_shared<ListCollection>(makeItems(100));
        list->setRendererBudget(3);
        list->setDataProvider(data);
    }
    // A frame as the stage runs it: the frame's start, then the drawing.
    void frame()
    {
        screen.advanceFrames(1);
        screen.render();
    }
    std::vector<int> shownIndices() const
    {
        std::vector<int> out;
        for (int i = 0; i < data->length(); ++i)
            if (auto r = list->rendererFor(data->getItemAt(i)); r && r->visible())
                out.push_back(i);
        return out;
    }
};

TEST_F(BudgetedList, FillsItsViewOverFramesInItemOrder)
{
    screen.render();
    std::vector<int> counts { list->activeRendererCount() };
    EXPECT_EQ(shownIndices(), std::vector<int>({ 0, 1, 2 })) << "the first rows first";
    for (int i = 0; i < 6; ++i) {
        frame();
        counts.push_back(list->activeRendererCount());
    }
    // 500 px of 50 px rows, one more cut at the edge: eleven.
    EXPECT_EQ(counts, std::vector<int>({ 3, 6, 9, 11, 11, 11, 11 }));
    EXPECT_EQ(list->owedRendererCount(), 0);

    // Without a budget the same rows, in the same places.
    auto whole = std::make_shared<List>();
    whole->setItemRendererFactory([] { return std::make_shared<CountingRenderer>(); });
    whole->setSize(300, 500);
    whole->setDataProvider(data);
    whole->validate();
    ASSERT_EQ(whole->activeRendererCount(), list->activeRendererCount());
    for (int i : shownIndices()) {
        const auto a = list->rendererFor(data->getItemAt(i));
        const auto b = whole->rendererFor(data->getItemAt(i));
        ASSERT_TRUE(b) << i;
        EXPECT_EQ(QPointF(a->x(), a->y()), QPointF(b->x(), b->y())) << i;
    }
}

TEST_F(BudgetedList, ScrollingOnMakesOnlyTheNewRowsWithinTheBudget)
{
    for (int i = 0; i < 5; ++i)
        frame();
    const int created = list->createdRendererCount();
    list->setVerticalScrollPosition(50); // one row out, one in
    frame();
    EXPECT_EQ(list->owedRendererCount(), 0);
    EXPECT_TRUE(list->rendererFor(data->getItemAt(10)));
    EXPECT_EQ(list->createdRendererCount(), created) << "the row that left is used again";
}

TEST_F(BudgetedList, ATouchOnARowNotYetMadeLandsOnIt)
{
    screen.render();
    ASSERT_GT(list->owedRendererCount(), 0);
    ASSERT_FALSE(list->rendererFor(data->getItemAt(8)));
    ListItem triggered;
    list->addEventListener<ListEvent>(List::ITEM_TRIGGERED, [&](const std::shared_ptr<ListEvent>& e) { triggered = e->item; });
    touch.tap({ 100, 8 * 50 + 25 });
    EXPECT_EQ(triggered, data->getItemAt(8));
    EXPECT_EQ(list->owedRendererCount(), 0);
    EXPECT_EQ(list->activeRendererCount(), 11);
}

TEST(LayoutGroupListItemRenderer, KeepsItsItemAndSelection)
{
    class Row : public LayoutGroupListItemRenderer {
    public:
        int commits = 0;
        void commitData() override
        {
            ++commits;
            LayoutGroupListItemRenderer::commitData();
        }
    };
    auto row = std::make_shared<Row>();
    const auto item = ListItem::fromMap({ { QStringLiteral("title"), QStringLiteral("Rings") } });
    row->setData(item);
    row->setData(item);
    EXPECT_EQ(row->commits, 1);
    EXPECT_EQ(row->data().field(QStringLiteral("title")).toString(), QStringLiteral("Rings"));
    int changes = 0;
    row->addEventListener(display::Event::CHANGE, [&](const mvc::EventPtr&) { ++changes; });
    row->setIsSelected(true);
    EXPECT_EQ(changes, 1);
}

} // namespace
