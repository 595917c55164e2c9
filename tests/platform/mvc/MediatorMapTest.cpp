/*
 * Checks that mediators are made and torn down as views come and go on a small fake stage. The
 * stage tells its listener about each view added or removed, the mediator map creates or ends the
 * matching mediator, and that mediator listens on the context's bus. Mediators and commands write
 * to a shared journal, and a counter follows how many mediators exist. Tests map the view class
 * first and then hand the stage to the context, which is when the map starts following it.
 */
#include "platform/mvc/Context.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

using namespace platform::mvc;

namespace {

QStringList journal;
// Raised in the mediator's constructor and lowered in its destructor, so it counts objects that
// exist and not just those still listening.
int mediatorsAlive = 0;

class View {
public:
    // Being virtual, it makes the class polymorphic, which typeid(*v) and the dynamic_cast in the
    // stage need to find the real class.
    virtual ~View() = default;
    QString name;
};
class SideMenu : public View { };
class ItemCard : public View { };

// A display list in miniature: views on the stage, telling the map as they come and go.
class FakeStage : public IViewLifecycleSource {
public:
    void setViewLifecycleListener(IViewLifecycleListener* listener) override { _listener = listener; }
    void forEachViewOnStage(
        const std::function<void(const std::shared_ptr<void>&, const std::type_info&)>& visit) override
    {
        // Walks a copy, so a visitor that adds or removes views does not invalidate the loop.
        for (const auto& v : std::vector(_views))
            visit(mostDerived(v), typeid(*v));
    }

    void add(const std::shared_ptr<View>& view)
    {
        // The view is listed before the listener hears of it, so a mediator made during the call
        // already finds it on the stage.
        _views.push_back(view);
        if (_listener)
            _listener->viewAdded(mostDerived(view), typeid(*view));
    }
    void remove(const std::shared_ptr<View>& view)
    {
        // Taken off the list before the listener is told, the mirror image of add().
        _views.erase(std::remove(_views.begin(), _views.end(), view), _views.end());
        // Casting to void pointer gives the address of the complete object, whichever base the
        // pointer came through. It identifies the view without a type.
        if (_listener)
            _listener->viewRemoved(dynamic_cast<const void*>(view.get()));
    }

private:
    IViewLifecycleListener* _listener = nullptr;
    std::vector<std::shared_ptr<View>> _views;
};

// Global so that a mediator can take its own view away from inside a handler.
std::shared_ptr<FakeStage> stage;

class SideMenuMediator : public Mediator {
public:
    SideMenuMediator(Injector& injector, std::shared_ptr<SideMenu> view)
        : Mediator(injector)
        , _view(std::move(view))
    {
        ++mediatorsAlive;
        // Listeners may be added from the constructor as well as from initialize.
        addContextListener("HIDE_SIDEMENU", [this](const EventPtr&) { journal << "hide " + _view->name; });
    }
    ~SideMenuMediator() override { --mediatorsAlive; }

    void initialize() override
    {
        journal << "initialize " + _view->name;
        // Registered through the mediator and not on the bus directly, so the listener goes when
        // the mediator does.
        addContextListener("LOGIN_SUCCEEDED", [this](const EventPtr&) { journal << "login " + _view->name; });
        addContextListener("LOGOUT_TRIGGERED", [this](const EventPtr&) {
            // Taking its own view away in its handler: the mediator must survive to the end of it.
            stage->remove(_view);
            journal << "after removal " + _view->name;
        });
        // Copies the name into the closure, so the teardown entry does not depend on the
        // mediator's members.
        onTeardown([name = _view->name] { journal << "teardown " + name; });
    }

private:
    std::shared_ptr<SideMenu> _view;
};

class MediatorMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        mediatorsAlive = 0;
        stage = std::make_shared<FakeStage>();
    }
    void TearDown() override
    {
        // The context got a bare pointer to the stage, so it has to go first, while that pointer
        // is still good.
        context.reset();
        stage.reset();
    }

    std::shared_ptr<SideMenu> menu(const QString& name)
    {
        auto v = std::make_shared<SideMenu>();
        v->name = name;
        return v;
    }
    void send(const QString& type) { context->bus()->dispatchEvent(std::make_shared<Event>(type)); }

    std::unique_ptr<Context> context = std::make_unique<Context>();
};

TEST_F(MediatorMapTest, AMediatorLivesExactlyWhileItsViewIsOnTheStage)
{
    context->mediatorMap().mapView<SideMenu, SideMenuMediator>();
    context->setContextView(stage.get());

    const auto view = menu("menu");
    // No view is on the stage yet, so nobody listens and the journal stays empty.
    send("LOGIN_SUCCEEDED");
    EXPECT_EQ(mediatorsAlive, 0);

    stage->add(view);
    EXPECT_EQ(mediatorsAlive, 1);
    send("LOGIN_SUCCEEDED");
    send("HIDE_SIDEMENU");

    stage->remove(view);
    EXPECT_EQ(mediatorsAlive, 0);
    // Both events are sent again after the removal; a listener left behind would add entries to
    // the journal.
    send("LOGIN_SUCCEEDED");
    send("HIDE_SIDEMENU");

    EXPECT_EQ(journal, QStringList({ "initialize menu", "login menu", "hide menu", "teardown menu" }));
    EXPECT_FALSE(context->bus()->hasEventListener("LOGIN_SUCCEEDED")) << "its listeners went with it";
    EXPECT_FALSE(context->bus()->hasEventListener("HIDE_SIDEMENU"));
}

TEST_F(MediatorMapTest, AViewAddedAgainGetsANewMediator)
{
    context->mediatorMap().mapView<SideMenu, SideMenuMediator>();
    context->setContextView(stage.get());
    const auto view = menu("menu");

    stage->add(view);
    // Holding the first mediator keeps its address in use, so the second cannot be given the same
    // one and the comparison below is reliable.
    const auto first = context->mediatorMap().mediatorOf(view.get());
    std::weak_ptr<Mediator> firstWeak = first;
    stage->remove(view);
    stage->add(view);

    const auto second = context->mediatorMap().mediatorOf(view.get());
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The first mediator object still exists here, held by the test, yet its listener has to be
    // gone: 1 and not 2.
    EXPECT_EQ(context->bus()->listenerCount("LOGIN_SUCCEEDED"), 1) << "only the new mediator listens";
}

TEST_F(MediatorMapTest, ViewsAlreadyOnTheStageGetMediatorsWhenTheMapStartsFollowingIt)
{
    const auto early = menu("early");
    stage->add(early);
    // A class without a mapping, placed next to a mapped one, so the expected count is 1 and not
    // 2.
    stage->add(std::make_shared<ItemCard>());

    context->mediatorMap().mapView<SideMenu, SideMenuMediator>();
    context->setContextView(stage.get());

    EXPECT_EQ(mediatorsAlive, 1) << "an unmapped view class gets none";
    EXPECT_TRUE(context->mediatorMap().mediatorOf(early.get()));
    EXPECT_EQ(journal, QStringList({ "initialize early" }));
}

TEST_F(MediatorMapTest, OneMediatorPerViewInstance)
{
    context->mediatorMap().mapView<SideMenu, SideMenuMediator>();
    context->setContextView(stage.get());
    const auto a = menu("a");
    const auto b = menu("b");
    stage->add(a);
    stage->add(b);
    // Goes past the stage and reports the same view again. A second mediator for it would raise
    // the count to 3 and write "hide a" twice.
    context->mediatorMap().viewAdded(a); // told twice

    EXPECT_EQ(mediatorsAlive, 2);
    send("HIDE_SIDEMENU");
    // The filter drops the "initialize" entries and leaves one line per mediator, in the order in
    // which the views were added.
    EXPECT_EQ(journal.filter("hide"), QStringList({ "hide a", "hide b" }));
}

TEST_F(MediatorMapTest, AMediatorRemovingItsOwnViewFinishesItsHandlerAndThenGoes)
{
    context->mediatorMap().mapView<SideMenu, SideMenuMediator>();
    context->setContextView(stage.get());
    stage->add(menu("menu"));

    send("LOGOUT_TRIGGERED");

    // Teardown happens inside the removal, before the handler's last line, while the object itself
    // goes after the handler has returned. That line still reads the view's name through the
    // mediator.
    EXPECT_EQ(journal, QStringList({ "initialize menu", "teardown menu", "after removal menu" }));
    EXPECT_EQ(mediatorsAlive, 0);
}

TEST_F(MediatorMapTest, TheContextTearsDownItsMediatorsWhenItGoes)
{
    context->mediatorMap().mapView<SideMenu, SideMenuMediator>();
    context->setContextView(stage.get());
    stage->add(menu("menu"));

    context.reset();

    EXPECT_EQ(mediatorsAlive, 0);
    EXPECT_EQ(journal.last(), "teardown menu");
    // The stage outlives the context here, so this call would reach a destroyed listener if the
    // context had not withdrawn it.
    stage->add(menu("late")); // the stage no longer tells anyone
    EXPECT_EQ(mediatorsAlive, 0);
}

class LoginCommand : public Command {
public:
    void execute() override { journal << "command"; }
};

TEST_F(MediatorMapTest, AMappedCommandRunsBeforeAMediatorsListenerOfTheSameType)
{
    // The command is mapped before the view is added, and so before the mediator registers its own
    // listener.
    context->commandMap().mapEvent<LoginCommand>("LOGIN_SUCCEEDED");
    context->mediatorMap().mapView<SideMenu, SideMenuMediator>();
    context->setContextView(stage.get());
    stage->add(menu("menu"));

    send("LOGIN_SUCCEEDED");

    EXPECT_EQ(journal, QStringList({ "initialize menu", "command", "login menu" }));
}

TEST_F(MediatorMapTest, TheViewProcessorMapAcceptsMatchersAndDoesNothingElse)
{
    auto& processors = context->viewProcessorMap();
    processors.mapMatcher<SideMenu>();
    // The same matcher a second time is counted again, not merged with the first.
    processors.mapMatcher<SideMenu>();
    EXPECT_EQ(processors.matcherCount(), 2);
}

} // namespace
