/*
 * Checks which events display objects send while a tree is built, moved and taken apart, and which
 * changes make the stage ask for a new frame. All tests but the one on child order start from a
 * Tree: a stage and, still apart from it, a screen holding a list holding a row. Putting the
 * screen on the stage brings the other two along. The Journal collects one line per stage event,
 * and a test clears it after set-up steps it does not want to compare.
 */
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/QtPrinters.h"

using namespace platform::display;

namespace {

// Records the stage events of each named object, in order.
struct Journal {
    QStringList lines;
    void watch(const DisplayObjectPtr& o)
    {
        // The listener holds a bare pointer to the object, since a shared one stored in the
        // object's own listener would keep it alive for good. It also holds this journal's
        // address, so the journal must outlive the events and stay in place.
        for (const QString& type :
            { Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE })
            o->addEventListener(type, [this, o = o.get(), type](const platform::mvc::EventPtr&) {
                // The stage is read while the event runs, so the last part tells whether the
                // object could still reach its stage at that moment, as in
                // "row:removedFromStage:on".
                lines << QStringLiteral("%1:%2:%3")
                             .arg(o->name(), type, o->stage() ? QStringLiteral("on") : QStringLiteral("off"));
            });
    }
};

// The result has the base pointer type, which is why callers that need a Sprite cast it back.
DisplayObjectPtr named(DisplayObjectPtr o, const char* name)
{
    o->setName(QString::fromLatin1(name));
    return o;
}

struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Sprite> screen
        = std::static_pointer_cast<Sprite>(named(std::make_shared<Sprite>(), "screen"));
    std::shared_ptr<Sprite> list
        = std::static_pointer_cast<Sprite>(named(std::make_shared<Sprite>(), "list"));
    DisplayObjectPtr row = named(std::make_shared<Quad>(10, 10), "row");
    // The listeners write to this very member. A copied Tree would share the objects, and their
    // events would still land in the first journal.
    Journal journal;
    Tree()
    {
        // The tree is joined before the journal starts to watch, so these additions leave no lines
        // and each test begins with an empty record.
        screen->addChild(list);
        list->addChild(row);
        for (const auto& o : std::vector<DisplayObjectPtr> { screen, list, row })
            journal.watch(o);
    }
};

} // namespace

TEST(DisplayEvents, WholeSubtreeArrivesAndLeavesInsideTheCall)
{
    Tree t;
    // Only the screen gets a new parent, so it alone hears "added"; the arrival on the stage is
    // then told to the whole subtree, parents before children.
    t.stage->addChild(t.screen);
    EXPECT_EQ(t.journal.lines,
        QStringList(
            { "screen:added:on", "screen:addedToStage:on", "list:addedToStage:on", "row:addedToStage:on" }));
    EXPECT_EQ(t.row->stage(), t.stage.get());

    t.journal.lines.clear();
    // Both leaving events go out while the stage can still be reached, hence "on" in each line.
    // The links are gone once the call returns.
    t.screen->removeFromParent();
    EXPECT_EQ(t.journal.lines,
        QStringList({ "screen:removed:on", "screen:removedFromStage:on", "list:removedFromStage:on",
            "row:removedFromStage:on" }));
    EXPECT_EQ(t.row->stage(), nullptr);
    EXPECT_EQ(t.screen->parent(), nullptr);
}

TEST(DisplayEvents, MovingBetweenParentsOnTheStageLeavesAndArrivesAgain)
{
    Tree t;
    auto other = std::make_shared<Sprite>();
    t.stage->addChild(t.screen);
    t.stage->addChild(other);
    t.journal.lines.clear();
    // The list still has the screen as its parent here. Adding it elsewhere first takes it out,
    // with the full set of leaving events for it and the row, and only then announces the arrival.
    other->addChild(t.list);
    EXPECT_EQ(t.journal.lines,
        QStringList({ "list:removed:on", "list:removedFromStage:on", "row:removedFromStage:on",
            "list:added:on", "list:addedToStage:on", "row:addedToStage:on" }));
    EXPECT_EQ(t.screen->numChildren(), 0);
}

TEST(DisplayEvents, OffStageChangesSendNoStageEvents)
{
    Tree t;
    auto extra = named(std::make_shared<Quad>(1, 1), "extra");
    t.journal.watch(extra);
    t.list->addChild(extra);
    // The second argument asks for disposal as well. The local pointer keeps the object alive, so
    // its disposed state can be read afterwards.
    t.list->removeChild(extra, true);
    EXPECT_EQ(t.journal.lines, QStringList({ "extra:added:off", "extra:removed:off" }));
    EXPECT_TRUE(extra->isDisposed());
}

TEST(DisplayEvents, ListenersMayChangeTheTreeDuringArrival)
{
    Tree t;
    // The list removes the row when it arrives: the row must not hear it arrived.
    t.list->addEventListener(
        Event::ADDED_TO_STAGE, [&](const platform::mvc::EventPtr&) { t.list->removeChild(t.row); });
    // The list is told of the arrival before the row, so its listener takes the row out before the
    // row's turn comes. The walk has to notice that instead of following a child list noted
    // beforehand.
    t.stage->addChild(t.screen);
    EXPECT_FALSE(t.journal.lines.contains("row:addedToStage:on"));
    EXPECT_EQ(t.row->stage(), nullptr);
    EXPECT_EQ(t.list->numChildren(), 0);
}

TEST(DisplayEvents, TreeOperations)
{
    auto box = std::make_shared<Sprite>();
    auto a = named(std::make_shared<Quad>(1, 1), "a");
    auto b = named(std::make_shared<Quad>(1, 1), "b");
    auto c = named(std::make_shared<Quad>(1, 1), "c");
    box->addChild(a);
    box->addChild(b);
    // The order becomes c, a, b, which puts b at index 2. Moving c to index 2 gives a, b, c, and
    // swapping a with c gives c, b, a.
    box->addChildAt(c, 0);
    EXPECT_EQ(box->getChildAt(0), c);
    EXPECT_EQ(box->getChildIndex(b.get()), 2);
    box->setChildIndex(c, 2);
    // A negative index counts from the end, so -1 is the last child.
    EXPECT_EQ(box->getChildAt(-1), c);
    box->swapChildren(a, c);
    EXPECT_EQ(box->getChildAt(0), c);
    EXPECT_EQ(box->getChildByName("b"), b);
    EXPECT_EQ(box->getChildByName("none"), nullptr);
    EXPECT_TRUE(box->contains(b.get()));
    // An object counts as contained in itself.
    EXPECT_TRUE(box->contains(box.get()));
    // Adding an object to itself is refused with null, as is adding an ancestor below; either
    // would close the tree into a loop.
    EXPECT_EQ(box->addChild(box), nullptr);
    auto inner = std::make_shared<Sprite>();
    box->addChild(inner);
    EXPECT_EQ(inner->addChild(box), nullptr) << "an ancestor cannot become a child";
    // The box has four children here, so index 10 is out of range and gives null.
    EXPECT_EQ(box->removeChildAt(10), nullptr);
    box->removeChildren(true);
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayEvents, BubblingStopsWhereAskedAndCarriesThePayload)
{
    Tree t;
    t.stage->addChild(t.screen);
    QStringList heard;
    auto record = [&](const char* who) {
        // The name is captured by value because this listener outlives the call that made it; a
        // reference to the parameter would dangle. The literal it points to lives on.
        return [&heard, who](const platform::mvc::EventPtr& e) {
            auto d = std::static_pointer_cast<Event>(e);
            heard << QStringLiteral("%1<-%2:%3")
                         .arg(QString::fromLatin1(who), d->target()->name(), d->data().toString());
        };
    };
    t.row->addEventListener("LIKE", record("row"));
    t.list->addEventListener("LIKE", record("list"));
    t.screen->addEventListener("LIKE", record("screen"));
    t.stage->addEventListener("LIKE", record("stage"));

    // The flag makes the event climb through the parents. The target remains the row at each stop,
    // while the name before the arrow shows whose listener is running.
    t.row->dispatchEventWith("LIKE", true, QStringLiteral("ring-7"));
    EXPECT_EQ(heard,
        QStringList({ "row<-row:ring-7", "list<-row:ring-7", "screen<-row:ring-7", "stage<-row:ring-7" }));

    heard.clear();
    // The returned handle is kept because removing the listener later needs it.
    auto stopper = t.list->addEventListener("LIKE",
        [](const platform::mvc::EventPtr& e) { std::static_pointer_cast<Event>(e)->stopPropagation(); });
    t.row->dispatchEventWith("LIKE", true, QStringLiteral("x"));
    EXPECT_EQ(heard, QStringList({ "row<-row:x", "list<-row:x" }))
        << "the stopping object's other listeners still run";

    heard.clear();
    // The stopper goes first, so that the bubbling flag alone can explain why the list hears
    // nothing of the next event.
    t.list->removeEventListener("LIKE", stopper);
    t.row->dispatchEventWith("LIKE", false, QStringLiteral("y"));
    EXPECT_EQ(heard, QStringList({ "row<-row:y" })) << "a non-bubbling event stays on its target";
}

TEST(DisplayEvents, AnEventCanBeDispatchedAgainFromAnotherObject)
{
    Tree t;
    t.stage->addChild(t.screen);
    QStringList heard;
    // The screen passes on the list's non-bubbling event from itself, while it is in flight.
    t.list->addEventListener(
        "INFO_OPENED", [&](const platform::mvc::EventPtr& e) { t.screen->dispatchEvent(e); });
    t.screen->addEventListener("INFO_OPENED", [&](const platform::mvc::EventPtr& e) {
        auto d = std::static_pointer_cast<Event>(e);
        heard << d->target()->name() + ":" + d->data().toString();
    });
    // This event does not bubble, so the screen hears it through the list's listener that sends it
    // on, not by itself.
    auto event = std::make_shared<Event>("INFO_OPENED", false, QStringLiteral("card 3"));
    t.list->dispatchEvent(event);
    EXPECT_EQ(heard, QStringList({ "screen:card 3" }));
    // The inner dispatch made the screen the target for its own listeners. That must not overwrite
    // the target of the outer dispatch, which is still running.
    EXPECT_EQ(event->target(), t.list.get()) << "the original keeps its own target";

    // A stored event sent again later is reused with a fresh state.
    heard.clear();
    // No dispatch is running now, so the same object can be sent again and takes the screen as its
    // target.
    t.screen->dispatchEvent(event);
    EXPECT_EQ(heard, QStringList({ "screen:card 3" }));
    EXPECT_FALSE(event->isPropagationStopped());
}

TEST(DisplayEvents, EnterFrameReachesListenersOnTheStageOnly)
{
    Tree t;
    int frames = 0;
    double passed = 0;
    t.row->addEventListener<EnterFrameEvent>(
        Event::ENTER_FRAME, [&](const std::shared_ptr<EnterFrameEvent>& e) {
            ++frames;
            passed += e->passedTime();
        });
    // The screen is not on the stage yet, so the row below it gets no frame.
    t.stage->advanceTime(0.016);
    EXPECT_EQ(frames, 0);
    t.stage->addChild(t.screen);
    t.stage->advanceTime(0.016);
    t.stage->advanceTime(0.016);
    EXPECT_EQ(frames, 2);
    // Two frames of 0.016 were heard, which makes 0.032; the tolerance allows for rounding in the
    // sum.
    EXPECT_NEAR(passed, 0.032, 1e-12);
    t.screen->removeFromParent();
    t.stage->advanceTime(0.016);
    EXPECT_EQ(frames, 2);
}

TEST(DisplayEvents, ChangesMarkTheStageForRedrawing)
{
    Tree t;
    t.stage->addChild(t.screen);
    // Drawing settles the request for a redraw. It is repeated before the later checks so that
    // each one sees the effect of its own change and not a request left from the step before.
    t.stage->drawToImage();
    EXPECT_FALSE(t.stage->requiresRedraw());
    t.row->setTouchable(false);
    EXPECT_FALSE(t.stage->requiresRedraw()) << "input flags change nothing drawn";
    t.row->setX(5);
    EXPECT_TRUE(t.stage->requiresRedraw());
    t.stage->drawToImage();
    std::static_pointer_cast<Quad>(t.row)->setColor(0x123456);
    EXPECT_TRUE(t.stage->requiresRedraw());
    t.stage->drawToImage();
    t.screen->removeFromParent();
    EXPECT_TRUE(t.stage->requiresRedraw());
    // Taking the screen off asked for a redraw itself, so that request has to be settled before
    // the row is moved off the stage.
    t.stage->drawToImage();
    t.row->setX(50);
    EXPECT_FALSE(t.stage->requiresRedraw()) << "objects off the stage do not";
}
