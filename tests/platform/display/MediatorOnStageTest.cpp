/*
 * Checks that a mediator map gives views of a mapped class a mediator while they are under the
 * watched stage, and takes it away when they leave. The fixture maps CardView to CardMediator;
 * each test then chooses whether the map starts watching before or after the views arrive. The
 * mediators are made by the map, out of the tests' hands, so they report through the shared counts
 * and call the atInit hook, both reset before every test.
 */
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/MediatorMap.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::display;
namespace mvc = platform::mvc;

namespace {

class CardView : public Sprite { };
class PopupView : public Sprite { };

// The -1 stands for no mediator started yet, which keeps it apart from a view found without
// children.
struct Counts {
    int made = 0;
    int gone = 0;
    int childrenAtInit = -1;
};
Counts counts;
// What a card's mediator does to the display list when it starts, if anything.
std::function<void(const std::shared_ptr<CardView>&)> atInit;

class CardMediator : public mvc::Mediator {
public:
    // The mediator shares ownership of its view, so the view lives at least as long as the
    // mediator does.
    CardMediator(mvc::Injector& injector, std::shared_ptr<CardView> view)
        : mvc::Mediator(injector)
        , _view(std::move(view))
    {
    }
    void initialize() override
    {
        ++counts.made;
        // Counted before the hook runs, since the hook may add children.
        counts.childrenAtInit = _view->numChildren();
        // Calling an empty std::function throws, and tests that need no hook leave it empty.
        if (atInit)
            atInit(_view);
    }
    void destroy() override { ++counts.gone; }

private:
    std::shared_ptr<CardView> _view;
};

class MediatorOnStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        counts = {};
        // A test's hook refers to that test's local variables, so it must not be left for the next
        // test to call.
        atInit = nullptr;
        injector.mapValue<mvc::IEventDispatcher>(std::make_shared<mvc::EventDispatcher>());
        map.mapView<CardView, CardMediator>();
    }
    // Watching ends here, while the stage and the map both still exist.
    void TearDown() override { map.unwatch(); }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 960);
    mvc::Injector injector;
    // Declared after the injector it is built with, so that it is constructed later and destroyed
    // earlier.
    mvc::MediatorMap map { injector };
};

} // namespace

TEST_F(MediatorOnStage, ViewsAlreadyOnTheStageGetMediatorsWhenWatchingStarts)
{
    auto card = std::make_shared<CardView>();
    auto holder = std::make_shared<Sprite>();
    holder->addChild(card);
    stage->addChild(holder);
    // The card arrived before anyone was watching, so the map has to search the tree that is
    // already there.
    map.watch(*stage);
    EXPECT_EQ(counts.made, 1);
    EXPECT_NE(map.mediatorOf(card.get()), nullptr);
}

// Mediators made when watching starts may rebuild the list that is being walked.
TEST_F(MediatorOnStage, MediatorsMadeWhenWatchingStartsMayChangeTheDisplayList)
{
    auto holder = std::make_shared<Sprite>();
    auto first = std::make_shared<CardView>();
    auto second = std::make_shared<CardView>();
    holder->addChild(first);
    holder->addChild(second);
    stage->addChild(holder);
    atInit = [&](const std::shared_ptr<CardView>& view) {
        if (view != first)
            return;
        // The list grows from 2 children to 34 and then loses the second card, which leaves 33. A
        // walk that relied on the list as it first stood would go wrong here.
        for (int i = 0; i < 32; ++i)
            holder->addChild(std::make_shared<Quad>(10, 10));
        second->removeFromParent();
    };
    map.watch(*stage);
    EXPECT_EQ(counts.made, 1) << "a view taken off before its turn gets no mediator";
    EXPECT_NE(map.mediatorOf(first.get()), nullptr);
    EXPECT_EQ(map.mediatorOf(second.get()), nullptr);
    EXPECT_EQ(holder->numChildren(), 33);
}

TEST_F(MediatorOnStage, MediatorFollowsTheViewAnywhereUnderTheStage)
{
    map.watch(*stage);
    auto popupLayer = std::make_shared<PopupView>();
    stage->addChild(popupLayer);
    EXPECT_EQ(counts.made, 0) << "unmapped classes get none";

    // Deep inside a subtree that arrives at once; the view has built its children by then.
    auto card = std::make_shared<CardView>();
    // The view's own listener adds its child before the mediator starts, so the mediator finds one
    // child. The check for no children keeps a second arrival from adding another, and the bare
    // pointer keeps the card from owning itself.
    card->addEventListener(Event::ADDED_TO_STAGE, [card = card.get()](const mvc::EventPtr&) {
        if (card->numChildren() == 0)
            card->addChild(std::make_shared<Quad>(10, 10));
    });
    auto screen = std::make_shared<Sprite>();
    auto list = std::make_shared<Sprite>();
    screen->addChild(list);
    list->addChild(card);
    popupLayer->addChild(screen);
    EXPECT_EQ(counts.made, 1);
    EXPECT_EQ(counts.childrenAtInit, 1);
    auto first = map.mediatorOf(card.get());
    ASSERT_NE(first, nullptr);

    // Leaving with an ancestor takes the mediator away.
    screen->removeFromParent();
    EXPECT_EQ(counts.gone, 1);
    EXPECT_EQ(map.mediatorOf(card.get()), nullptr);

    // Coming back (straight onto the stage this time) makes a new one.
    stage->addChild(card);
    auto second = map.mediatorOf(card.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(counts.made, 2);

    stage->removeChild(card, true);
    EXPECT_EQ(counts.gone, 2);
    EXPECT_EQ(map.mediatorCount(), 0);
}

TEST_F(MediatorOnStage, AStageDestroyedFirstIsForgotten)
{
    auto other = std::make_shared<Stage>(10, 10);
    auto card = std::make_shared<CardView>();
    other->addChild(card);
    // The map is given a reference and no share in the stage, so it cannot keep the stage alive.
    map.watch(*other);
    ASSERT_EQ(counts.made, 1);
    other.reset();

    // The map no longer follows the freed stage (the sanitizer build checks that neither call
    // reaches it) and follows the next one as any other.
    map.unwatch();
    map.watch(*stage);
    auto next = std::make_shared<CardView>();
    stage->addChild(next);
    EXPECT_EQ(counts.made, 2);
    EXPECT_NE(map.mediatorOf(next.get()), nullptr);
    stage->removeChild(next, true);
    EXPECT_EQ(map.mediatorOf(next.get()), nullptr);
    // Two mediators were made, yet one destroy() is expected in all: the end of a stage and the
    // removal of a view are not counted alike.
    EXPECT_EQ(counts.gone, 1);
}

TEST_F(MediatorOnStage, ReorderingOnTheStageKeepsTheMediator)
{
    map.watch(*stage);
    auto card = std::make_shared<CardView>();
    stage->addChild(card);
    stage->addChild(std::make_shared<Quad>(1, 1));
    auto mediator = map.mediatorOf(card.get());
    // The card moves from index 0 to 1 under the same parent, which is neither leaving nor
    // arriving. Taking it out and adding it again would have replaced the mediator.
    stage->setChildIndex(card, 1);
    EXPECT_EQ(map.mediatorOf(card.get()), mediator);
    EXPECT_EQ(counts.gone, 0);
}
