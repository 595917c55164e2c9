/*
 * Checks how a CommandMap ties event types to commands: a dispatch on the bus creates a command,
 * runs it and lets it go. The map creates the commands itself, so a test never holds one; they
 * report through the globals below, which the fixture resets before each test. The cases cover
 * fresh commands per event, events of the wrong class, order among listeners, commands that wait
 * for a reply, and cleanup when the map is destroyed.
 */
#include "platform/mvc/Context.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

using namespace platform::mvc;

namespace {

QStringList journal;
int made = 0;
int alive = 0;
// Copied from alive while a command executes. A value of 1 after several dispatches means no
// earlier command was still around.
int aliveDuringExecute = 0;
std::function<void()> pending; // a reply or delayed call that a command waits for
std::weak_ptr<Command> waiting;

class ItemEvent : public Event {
public:
    ItemEvent(const QString& type, QString id)
        : Event(type)
        , id(std::move(id))
    {
    }
    // Rebuilds the event as an ItemEvent with its id. A plain Event copy would lose the id and no
    // longer match commands that expect this class.
    EventPtr clone() const override { return std::make_shared<ItemEvent>(type(), id); }
    QString id;
};

// Mapped as a singleton, so all commands of one test add to the same value.
class Counter {
public:
    int value = 0;
};

// Reads its event under the event's own class and a singleton.
class ItemCommand : public Command {
public:
    using EventType = ItemEvent;
    ItemCommand(Injector& injector, std::shared_ptr<ItemEvent> event)
        : _event(std::move(event))
        , _counter(injector.getInstance<Counter>())
    {
        ++made;
        ++alive;
    }
    ~ItemCommand() override { --alive; }
    void execute() override
    {
        aliveDuringExecute = alive;
        journal << "command " + _event->id;
        ++_counter->value;
    }

private:
    std::shared_ptr<ItemEvent> _event;
    std::shared_ptr<Counter> _counter;
};

// Reads no event.
class PlainCommand : public Command {
public:
    void execute() override { journal << "plain"; }
};

// Waits for a reply and keeps itself alive until it comes.
class WaitingCommand : public Command {
public:
    using EventType = Event;
    WaitingCommand(Injector&, EventPtr) { }
    void execute() override
    {
        // Works only because the command is owned by a shared_ptr; the weak pointer lets the test
        // see when it dies without prolonging its life.
        waiting = weak_from_this();
        // The captured self is a strong reference. It keeps the command alive after its execute
        // until pending is cleared.
        pending = [self = self<WaitingCommand>()] { journal << "reply on the same command"; };
    }
};

class CommandMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        made = alive = aliveDuringExecute = 0;
        pending = nullptr;
        // Has to be mapped before an ItemCommand is created, because its constructor asks the
        // injector for the Counter.
        context.injector().mapSingleton<Counter>();
    }
    // Declared before the two references below, which are bound to parts of it. Each test gets its
    // own context, so mappings do not carry over.
    Context context;
    CommandMap& commands = context.commandMap();
    EventDispatcher& bus = *context.bus();
};

TEST_F(CommandMapTest, EveryDispatchRunsAFreshCommandThatReadsItsEventAndSingletons)
{
    commands.mapEvent<ItemCommand>("ITEM_CALL_TAPPED");

    const auto stored = std::make_shared<ItemEvent>("ITEM_CALL_TAPPED", "17");
    bus.dispatchEvent(stored);
    bus.dispatchEvent(std::make_shared<ItemEvent>("ITEM_CALL_TAPPED", "18"));
    bus.dispatchEvent(stored); // a pending action sent again

    EXPECT_EQ(journal, QStringList({ "command 17", "command 18", "command 17" }));
    // Three dispatches raise one shared Counter to 3; a Counter made per command would not add up
    // like this.
    EXPECT_EQ(context.injector().getInstance<Counter>()->value, 3);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(aliveDuringExecute, 1);
    EXPECT_EQ(alive, 0) << "each command is dropped after its execute";
}

TEST_F(CommandMapTest, ACommandThatReadsNoEventRunsForAnyEventOfItsType)
{
    commands.mapEvent<PlainCommand>("LOAD_INVENTORY");
    bus.dispatchEvent(std::make_shared<Event>("LOAD_INVENTORY"));
    // PlainCommand declares no EventType, so an event of a derived class is as good as a plain
    // one.
    bus.dispatchEvent(std::make_shared<ItemEvent>("LOAD_INVENTORY", "x"));
    bus.dispatchEvent(std::make_shared<Event>("UNMAPPED"));
    EXPECT_EQ(journal, QStringList({ "plain", "plain" }));
    EXPECT_TRUE(commands.hasEventCommand("LOAD_INVENTORY"));
    EXPECT_FALSE(commands.hasEventCommand("UNMAPPED"));
}

TEST_F(CommandMapTest, AnEventOfTheWrongClassIsLoggedAndRunsNoCommand)
{
    LogCapture log;
    commands.mapEvent<ItemCommand>("ITEM_CALL_TAPPED");
    bus.addEventListener("ITEM_CALL_TAPPED", [](const EventPtr&) { journal << "listener"; });

    // ItemCommand expects an ItemEvent, so this plain Event must not construct it. The mismatch is
    // logged once, and the listener on the same type still hears the event.
    bus.dispatchEvent(std::make_shared<Event>("ITEM_CALL_TAPPED"));

    EXPECT_EQ(journal, QStringList({ "listener" }));
    EXPECT_EQ(log.count(platform::logging::Level::Error), 1);
}

// A mapping takes its place among the bus listeners in order of registration, so the second
// command runs after the mediator.
TEST_F(CommandMapTest, ACommandRunsBeforeTheListenersRegisteredAfterItsMapping)
{
    commands.mapEvent<ItemCommand>("SHOW");
    bus.addEventListener("SHOW", [](const EventPtr&) { journal << "mediator"; });
    commands.mapEvent<PlainCommand>("SHOW");

    bus.dispatchEvent(std::make_shared<ItemEvent>("SHOW", "Home"));

    EXPECT_EQ(journal, QStringList({ "command Home", "mediator", "plain" }));
}

TEST_F(CommandMapTest, AWaitingCommandLivesUntilItsReplyAndNoLonger)
{
    commands.mapEvent<WaitingCommand>("MVC_INIT_COMPLETE");
    bus.dispatchEvent(std::make_shared<Event>("MVC_INIT_COMPLETE"));

    EXPECT_FALSE(waiting.expired()) << "the pending reply holds it";
    pending();
    // Calling the reply does not release the command; dropping the function with its captured
    // pointer does.
    pending = nullptr;
    EXPECT_EQ(journal, QStringList({ "reply on the same command" }));
    EXPECT_TRUE(waiting.expired());
}

TEST_F(CommandMapTest, TheMapRemovesItsListenersWhenItGoes)
{
    auto bus2 = std::make_shared<EventDispatcher>();
    {
        CommandMap map(bus2, context.injector());
        map.mapEvent<PlainCommand>("A");
        EXPECT_TRUE(bus2->hasEventListener("A"));
    }
    EXPECT_FALSE(bus2->hasEventListener("A"));
}

} // namespace
