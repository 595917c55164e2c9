/*
 * Checks how the injector makes, shares and ends its objects, using the one that a real context
 * sets up. Mapped classes take the injector in their constructor and ask it for what they need, so
 * one request can make a whole chain. A counter of constructor calls shows when objects are made,
 * and a list written by destructors shows the order in which they end.
 */
#include "platform/mvc/Context.h"
#include "platform/mvc/Injector.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace platform::mvc;

namespace {

// Shared by the Greeter and Shop constructors and set back to zero in SetUp().
int madeCount = 0;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual QString greet() const = 0;
};

class Greeter : public IGreeter {
public:
    Greeter() { ++madeCount; }
    QString greet() const override { return "hello"; }
};

// Pulls its dependencies from the injector in its constructor, as models and services do.
class Shop {
public:
    explicit Shop(Injector& injector)
        : greeter(injector.getInstance<IGreeter>())
        , bus(injector.getInstance<IEventDispatcher>())
    {
        ++madeCount;
    }
    std::shared_ptr<IGreeter> greeter;
    std::shared_ptr<IEventDispatcher> bus;
};

// Asks for itself while it is being made, the shortest possible cycle.
class Loop {
public:
    explicit Loop(Injector& injector) { injector.getInstance<Loop>(); }
};

class InjectorTest : public ::testing::Test {
protected:
    void SetUp() override { madeCount = 0; }
    Context context;
    // Must stay declared after the context, because members are initialised in declaration order
    // and this reference is taken from it.
    Injector& injector = context.injector();
};

TEST_F(InjectorTest, MakesASingletonOnItsFirstInjectionAndThenHandsOutTheSameOne)
{
    injector.mapSingletonOf<IGreeter, Greeter>();
    injector.mapSingleton<Shop>();
    EXPECT_EQ(madeCount, 0) << "nothing is made at mapping time";
    EXPECT_FALSE(injector.hasInstance<Shop>());

    const auto shop = injector.getInstance<Shop>();
    // One constructor call for the shop and one for the greeter it asked for make 2.
    EXPECT_EQ(madeCount, 2) << "the shop and, through it, the greeter";
    EXPECT_TRUE(injector.hasInstance<IGreeter>());

    EXPECT_EQ(injector.getInstance<Shop>(), shop);
    EXPECT_EQ(injector.getInstance<IGreeter>(), shop->greeter);
    EXPECT_EQ(shop->greeter->greet(), "hello");
    // Still 2: the repeated requests above returned the existing objects.
    EXPECT_EQ(madeCount, 2);
}

TEST_F(InjectorTest, AServiceIsKeyedByItsInterfaceOnly)
{
    injector.mapSingletonOf<IGreeter, Greeter>();
    EXPECT_TRUE(injector.hasMapping<IGreeter>());
    EXPECT_FALSE(injector.hasMapping<Greeter>());
    // The implementation class was named only as the target of the interface mapping, so asking
    // for it directly finds no entry.
    EXPECT_THROW(injector.getInstance<Greeter>(), InjectionError);
}

TEST_F(InjectorTest, OffersTheFrameworkValues)
{
    EXPECT_EQ(injector.getInstance<IEventDispatcher>(), context.bus());
    EXPECT_EQ(injector.getInstance<Injector>().get(), &injector);
    EXPECT_EQ(injector.getInstance<CommandMap>().get(), &context.commandMap());
    EXPECT_EQ(injector.getInstance<MediatorMap>().get(), &context.mediatorMap());
    EXPECT_EQ(injector.getInstance<ViewProcessorMap>().get(), &context.viewProcessorMap());
    EXPECT_EQ(injector.getInstance<FrameworkLogger>().get(), &context.frameworkLogger());
    EXPECT_EQ(injector.getInstance<Context>().get(), &context);

    injector.mapSingletonOf<IGreeter, Greeter>();
    // The shop has no mapping in this test; instantiate() builds one directly and still lets it
    // draw on the injector.
    const auto shop = Injector::instantiate<Shop>(injector);
    EXPECT_EQ(shop->bus, context.bus()) << "the one bus is shared";
}

TEST_F(InjectorTest, AMissingMappingAndACycleAreReportedNotHung)
{
    // Nothing is mapped in this test so far, so the request fails at the shop itself.
    EXPECT_THROW(injector.getInstance<Shop>(), InjectionError);
    injector.mapSingleton<Loop>();
    EXPECT_THROW(injector.getInstance<Loop>(), InjectionError);
    // The failed attempt must not leave a half-made instance behind.
    EXPECT_FALSE(injector.hasInstance<Loop>());
}

// Each singleton notes its end, and uses what it was made from while it ends.
QStringList ended;

struct Ledger {
    ~Ledger() { ended << "ledger"; }
    QString name = "ledger";
};
struct Till {
    explicit Till(Injector& injector)
        : ledger(injector.getInstance<Ledger>())
    {
    }
    // Reads the ledger while ending. Its own shared_ptr is released after the destructor body, so
    // the name is still there.
    ~Till() { ended << "till after " + ledger->name; }
    std::shared_ptr<Ledger> ledger;
};
// Holds the till, which holds the ledger: asking for a counter makes all three, innermost first.
struct Counter {
    explicit Counter(Injector& injector)
        : till(injector.getInstance<Till>())
    {
    }
    ~Counter() { ended << "counter"; }
    std::shared_ptr<Till> till;
};
struct Clerk {
    ~Clerk() { ended << "clerk"; }
};

TEST(InjectorShutdown, SingletonsEndInTheReverseOrderOfTheirMaking)
{
    // The list is global to the file, so entries from an earlier run in the same process have to
    // go.
    ended.clear();
    {
        Context context;
        auto& injector = context.injector();
        // Mapped in one order, made in another: the order of making counts.
        injector.mapSingleton<Clerk>();
        injector.mapSingleton<Counter>();
        injector.mapSingleton<Till>();
        injector.mapSingleton<Ledger>();
        injector.getInstance<Counter>(); // makes the ledger, then the till, then the counter
        // Made last although mapped first, so it has to end first.
        injector.getInstance<Clerk>();
    }
    // The order of making was ledger, till, counter, clerk, and this is that order reversed. The
    // checks come after the block because the context's end is what fills the list.
    EXPECT_EQ(ended, (QStringList { "clerk", "counter", "till after ledger", "ledger" }));
}

TEST(InjectorShutdown, AHolderOfTheInjectorOutlivingTheContextFindsNoFreedContext)
{
    // Declared outside the block so that this reference survives the context.
    std::shared_ptr<Injector> kept;
    {
        Context context;
        kept = context.injector().getInstance<Injector>();
        EXPECT_EQ(kept.get(), &context.injector());
        EXPECT_EQ(context.injector().getInstance<Context>().get(), &context);
    }
    // The injector is still whole, and the context's entry says it has gone.
    EXPECT_TRUE(kept->hasMapping<Context>());
    // Throws rather than returning a pointer to the destroyed context; the mapping itself is still
    // listed.
    EXPECT_THROW(kept->getInstance<Context>(), InjectionError);
    EXPECT_EQ(kept->getInstance<Injector>(), kept);
}

} // namespace
