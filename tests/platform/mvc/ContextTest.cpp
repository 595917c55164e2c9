/*
 * Starts a context on a fake stage and records who was called when. The config class is built from
 * the injector, and its configure() runs a second config on the same context before it returns.
 * Config classes and stage write to one shared list, so a single comparison covers the whole
 * sequence.
 */
#include "platform/mvc/Context.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace platform::mvc;

namespace {

QStringList order;

class NullStage : public IViewLifecycleSource {
public:
    void setViewLifecycleListener(IViewLifecycleListener* listener) override
    {
        order << (listener ? "watch" : "unwatch");
    }
    void forEachViewOnStage(const std::function<void(const std::shared_ptr<void>&, const std::type_info&)>&) override
    {
        order << "views on stage";
    }
};

class InnerConfig {
public:
    void configure() { order << "inner"; }
};

class OuterConfig {
public:
    explicit OuterConfig(Injector& injector)
        : _context(injector.getInstance<Context>())
        , _view(injector.getInstance<IViewLifecycleSource>())
    {
    }
    void configure()
    {
        order << "outer begins";
        _context->configure<InnerConfig>();
        order << "outer ends";
    }

private:
    std::shared_ptr<Context> _context;
    std::shared_ptr<IViewLifecycleSource> _view;
};

TEST(Context, InitialisesOnceConfiguringBeforeItFollowsTheStage)
{
    order.clear();
    NullStage stage;
    Context context;

    context.initialize<OuterConfig>(&stage);
    // A repeated start must leave no trace: a second run would append to the list and break the
    // exact comparison.
    context.initialize<OuterConfig>(&stage);

    EXPECT_TRUE(context.initialized());
    EXPECT_EQ(context.contextView(), &stage);
    EXPECT_EQ(order, QStringList({ "outer begins", "inner", "outer ends", "watch", "views on stage" }));
}

} // namespace
