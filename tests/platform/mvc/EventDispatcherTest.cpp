/*
 * Exercises the event bus: call order, matching by type text, nested dispatch, changes to the
 * listener list during a dispatch, thrown exceptions, cloning and grouped removal. Listeners made
 * by the fixture append "name:type" to a shared list, which the tests compare as a whole, so a
 * missing, extra or misplaced call shows up. The tests that change listeners mid-dispatch rely on
 * registration order, since the listener making the change has to run before the one it affects.
 */
#include "platform/mvc/EventDispatcher.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace platform::mvc;

namespace {

class PayloadEvent : public Event {
public:
    PayloadEvent(const QString& type, std::shared_ptr<QStringList> items, int offset)
        : Event(type)
        , items(std::move(items))
        , offset(offset)
    {
    }
    // Builds the same derived class, so a receiver can still cast the copy. The items pointer is
    // passed on, not the list behind it, so original and copy see the same list.
    EventPtr clone() const override { return std::make_shared<PayloadEvent>(type(), items, offset); }

    std::shared_ptr<QStringList> items;
    int offset;
};

EventPtr event(const QString& type)
{
    return std::make_shared<Event>(type);
}

class EventDispatcherTest : public ::testing::Test {
protected:
    // Held by shared_ptr because the ListenerGroup tests pass it to a group, and one of them drops
    // it while the group still exists.
    std::shared_ptr<EventDispatcher> bus = std::make_shared<EventDispatcher>();
    QStringList calls;

    // Returns a listener that writes to this fixture's list: record("first") on an event "A"
    // appends "first:A". It captures the fixture pointer, so it must not be called after the test
    // has ended.
    Listener record(const QString& name)
    {
        return [this, name](const EventPtr& e) { calls << name + QLatin1Char(':') + e->type(); };
    }
};

TEST_F(EventDispatcherTest, CallsListenersOfATypeInRegistrationOrder)
{
    bus->addEventListener("A", record("first"));
    bus->addEventListener("B", record("other"));
    bus->addEventListener("A", record("second"));
    bus->addEventListener("A", record("third"));

    bus->dispatchEvent(event("A"));

    EXPECT_EQ(calls, QStringList({ "first:A", "second:A", "third:A" }));
}

TEST_F(EventDispatcherTest, KeysListenersByTheExactTypeText)
{
    bus->addEventListener("navigate it!", record("link"));
    bus->addEventListener("ItemsLoadedEvent.items_loaded", record("items"));

    // A missing "!" and a change of case both have to miss, so the list is still empty after two
    // dispatches.
    bus->dispatchEvent(event("navigate it"));
    bus->dispatchEvent(event("NAVIGATE IT!"));
    EXPECT_TRUE(calls.isEmpty());

    bus->dispatchEvent(event("navigate it!"));
    bus->dispatchEvent(event("ItemsLoadedEvent.items_loaded"));
    EXPECT_EQ(calls, QStringList({ "link:navigate it!", "items:ItemsLoadedEvent.items_loaded" }));
}

TEST_F(EventDispatcherTest, NestedDispatchRunsToTheEndBeforeTheOuterListenerGoesOn)
{
    bus->addEventListener("OUTER", [&](const EventPtr&) {
        calls << "outer begins";
        bus->dispatchEvent(event("INNER"));
        calls << "outer ends";
    });
    bus->addEventListener("OUTER", record("outer second"));
    bus->addEventListener("INNER", record("inner"));
    // Third level of nesting: OUTER sends INNER, whose second listener sends DEEPEST. All of it
    // has to finish before "outer ends" is written.
    bus->addEventListener("INNER", [&](const EventPtr&) { bus->dispatchEvent(event("DEEPEST")); });
    bus->addEventListener("DEEPEST", record("deepest"));

    bus->dispatchEvent(event("OUTER"));

    EXPECT_EQ(calls,
              QStringList({ "outer begins", "inner:INNER", "deepest:DEEPEST", "outer ends", "outer second:OUTER" }));
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringADispatchIsNotCalled)
{
    // Captured by reference because the id is known only once the second listener is registered,
    // which happens after the listener that removes it.
    ListenerId second = 0;
    bus->addEventListener("A", [&](const EventPtr&) {
        calls << "first";
        bus->removeEventListener("A", second);
    });
    second = bus->addEventListener("A", record("second"));
    bus->addEventListener("A", record("third"));

    bus->dispatchEvent(event("A"));

    EXPECT_EQ(calls, QStringList({ "first", "third:A" }));
    // Three were registered and one removed, so the removal is lasting and not just a skip in that
    // one dispatch.
    EXPECT_EQ(bus->listenerCount("A"), 2);
}

TEST_F(EventDispatcherTest, AListenerRemovedInANestedDispatchIsSkippedByTheOuterOne)
{
    ListenerId late = 0;
    // The removal happens one level down, under another type, while the outer dispatch of "A" is
    // still between its first and second listener.
    bus->addEventListener("A", [&](const EventPtr&) { bus->dispatchEvent(event("REMOVE")); });
    late = bus->addEventListener("A", record("late"));
    bus->addEventListener("REMOVE", [&](const EventPtr&) { bus->removeEventListener("A", late); });

    bus->dispatchEvent(event("A"));

    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(EventDispatcherTest, AListenerAddedDuringADispatchWaitsForTheNextEvent)
{
    // Lets the listener register "added" a single time. Without the flag the second dispatch would
    // register another one.
    bool added = false;
    bus->addEventListener("A", [&](const EventPtr&) {
        calls << "first";
        if (!added) {
            added = true;
            bus->addEventListener("A", record("added"));
        }
    });

    bus->dispatchEvent(event("A"));
    EXPECT_EQ(calls, QStringList({ "first" }));

    bus->dispatchEvent(event("A"));
    // The second event calls the first listener again and then the added one, giving one "first"
    // from the earlier dispatch and two new entries.
    EXPECT_EQ(calls, QStringList({ "first", "first", "added:A" }));
}

TEST_F(EventDispatcherTest, AThrowingListenerIsLoggedAtErrorLevelAndTheRestStillRun)
{
    LogCapture log;
    // Registered ahead of "after", so that entry shows the dispatch went on past the exception.
    bus->addEventListener("A", [](const EventPtr&) { throw std::runtime_error("reply cannot be read"); });
    bus->addEventListener("A", record("after"));
    bus->addEventListener("B", record("next event"));

    // The result tells whether the dispatch went through without a throw: false here although the
    // other listener ran, true for the next event.
    EXPECT_FALSE(bus->dispatchEvent(event("A")));
    EXPECT_TRUE(bus->dispatchEvent(event("B")));

    EXPECT_EQ(calls, QStringList({ "after:A", "next event:B" }));
    // ASSERT stops the test here if nothing was logged, because first() below needs a non-empty
    // list.
    ASSERT_EQ(log.count(platform::logging::Level::Error), 1);
    EXPECT_EQ(log.records().first().message, "reply cannot be read");
    EXPECT_TRUE(platform::logging::ErrorObject::fromParameter(log.records().first().params.value(0)).has_value());
}

TEST_F(EventDispatcherTest, AStoredEventDispatchedAgainArrivesWithItsWholePayload)
{
    auto items = std::make_shared<QStringList>(QStringList { "ring", "pendant" });
    std::vector<std::shared_ptr<PayloadEvent>> received;
    // The cast gives null if the event arrives as a plain Event, and the loop below checks for
    // that.
    bus->addEventListener("SHOW", [&](const EventPtr& e) { received.push_back(std::dynamic_pointer_cast<PayloadEvent>(e)); });

    const EventPtr stored = std::make_shared<PayloadEvent>("SHOW", items, 20);
    bus->dispatchEvent(stored);
    bus->dispatchEvent(stored);
    // The first two dispatches send the same object; this one sends a copy, which must be
    // indistinguishable to a receiver.
    bus->dispatchEvent(stored->clone());

    ASSERT_EQ(received.size(), 3u);
    for (const auto& e : received) {
        ASSERT_TRUE(e) << "arrived as another class";
        EXPECT_EQ(e->type(), "SHOW");
        EXPECT_EQ(e->offset, 20);
        // Compares pointers, not contents: an equal but separate list would fail.
        EXPECT_EQ(e->items, items) << "a copy shares the payload objects";
    }
}

TEST_F(EventDispatcherTest, EventsAreCreatedNonBubblingAndTheBaseCloneKeepsItsFlags)
{
    const auto plain = std::make_shared<Event>("USER_AVATAR_AVAILABLE");
    EXPECT_FALSE(plain->bubbles());
    EXPECT_FALSE(plain->cancelable());

    const auto bubbling = std::make_shared<Event>("LOAD_MORE_ITEMS", true, false);
    const EventPtr copy = bubbling->clone();
    // Compares addresses, so clone() has to return a new object and not the event itself.
    EXPECT_NE(copy, bubbling);
    EXPECT_EQ(copy->type(), "LOAD_MORE_ITEMS");
    EXPECT_TRUE(copy->bubbles());
}

TEST_F(EventDispatcherTest, DispatchersAreIndependent)
{
    EventDispatcher other;
    // Same type text on two dispatchers; an entry from "bus" would mean they share listeners.
    other.addEventListener("LOGIN_SUCCEEDED", record("wrapper"));
    bus->addEventListener("LOGIN_SUCCEEDED", record("bus"));

    other.dispatchEvent(event("LOGIN_SUCCEEDED"));

    EXPECT_EQ(calls, QStringList({ "wrapper:LOGIN_SUCCEEDED" }));
}

TEST_F(EventDispatcherTest, ListenerGroupRemovesItsListenersWhenItGoes)
{
    {
        // The inner block ends the group's life while the bus lives on, so its destructor has to
        // do the removing.
        ListenerGroup group(bus);
        group.add("A", record("grouped"));
        group.add("B", record("grouped"));
        bus->addEventListener("A", record("kept"));
        // Shows the group's listener was really registered, so that the negative check after the
        // block means something.
        EXPECT_TRUE(bus->hasEventListener("B"));
    }
    EXPECT_FALSE(bus->hasEventListener("B"));

    bus->dispatchEvent(event("A"));
    EXPECT_EQ(calls, QStringList({ "kept:A" }));
}

TEST_F(EventDispatcherTest, ListenerGroupOutlivingItsDispatcherIsHarmless)
{
    ListenerGroup group(bus);
    group.add("A", record("grouped"));
    // Drops the fixture's reference. The group must not keep the dispatcher alive, and has to
    // notice that it has gone.
    bus.reset();
    group.clear();
    // Zero is what add() returns when there is no dispatcher to register with.
    EXPECT_EQ(group.add("A", record("late")), 0u);
}

TEST_F(EventDispatcherTest, AListenerMayDestroyItsOwnDispatcher)
{
    auto owned = std::make_unique<EventDispatcher>();
    // The unique_ptr is captured by reference, so the reset destroys the dispatcher while its
    // dispatchEvent() is still on the call stack.
    owned->addEventListener("A", [&](const EventPtr&) { owned.reset(); });
    owned->addEventListener("A", record("second"));

    owned->dispatchEvent(event("A"));

    EXPECT_FALSE(owned);
    // The second listener went with the dispatcher, so the dispatch has to stop after the first
    // one instead of going on through the list.
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
