#include "dravik/account/AppFixture.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/runtime/RuntimeClock.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace dravik;
using platform::runtime::RuntimeClock;

namespace {

// The event types to record, not the order expected of them. SHOW_OFFLINE and the two update
// prompts are listed so that one raised unexpectedly shows up in sequence() and breaks the
// comparison.
const QStringList Sequence {
    "MVC_INIT_COMPLETE",       "USER_DATA_HOMEPAGE_LOAD_COMPLETE", "CATEGORIES_UPDATED",
    "USER_HOMEPAGE_UPDATE",    "SHOW_INITIAL_SCREEN",              "HIDE_SPLASH",
    "SHOW",                    "STARTUP_LOGIN_SUCCEEDED",          "UPDATE_CONFIG_MODEL_WITH_FLOX",
    "CONFIG_UPDATED",          "SHOW_OFFLINE",                     "show_update",
    "force_update",
};

// The start-up on a manual clock: the runtime clock reads what the test sets, and delayed calls
// run when the test moves the animation clock.
class StartUp : public AppFixture {
protected:
    // The clock is declared before previousAnimator and so is initialised first, as the new
    // animator needs it. setShared() hands back the animator it replaces, for the destructor to
    // restore.
    StartUp()
        : clock(std::make_shared<platform::animation::ManualClock>())
        , previousAnimator(platform::animation::Animator::setShared(std::make_shared<platform::animation::Animator>(clock)))
    {
    }
    ~StartUp() override
    {
        platform::animation::Animator::setShared(previousAnimator);
        RuntimeClock::setManualTime(std::nullopt);
    }

    // Launches the app and waits for its first screen, the runtime clock reading launchMs then.
    void startUntilFirstScreen(qint64 launchMs)
    {
        RuntimeClock::setManualTime(launchMs);
        run();
        record(Sequence, true);
        dispatch(std::make_shared<ContextEvent>(ContextEvent::MVC_INIT_COMPLETE));
        ASSERT_TRUE(waitFor("SHOW_INITIAL_SCREEN"));
    }
    // Facebook's init call serves as the sign that the delayed part of the start-up has run.
    bool secondaryServicesStarted() const { return facebook->calls.contains("init"); }
    QString sequence() const { return eventTypes().join(' '); }

    // The names of the "Loading" timings sent to analytics, in order.
    QStringList loadingTimings() const
    {
        QStringList names;
        for (const QString& line : analyticsLines().split('\n', Qt::SkipEmptyParts)) {
            // A line that is no JSON object gives an empty one, which matches neither condition
            // below and is skipped.
            const QJsonObject hit = QJsonDocument::fromJson(line.toUtf8()).object();
            if (hit.value("call") == "trackTiming" && hit.value("category") == "Loading")
                names << hit.value("name").toString();
        }
        return names;
    }

    std::shared_ptr<platform::animation::ManualClock> clock;
    std::shared_ptr<platform::animation::Animator> previousAnimator;
};

TEST_F(StartUp, RunsFromInitToTheFirstScreenThenStartsTheBackendTwoSecondsLater)
{
    startUntilFirstScreen(3000);
    EXPECT_EQ(push->calls.value(0), "init") << "push is set up first";
    EXPECT_EQ(sequence(), "MVC_INIT_COMPLETE CATEGORIES_UPDATED USER_DATA_HOMEPAGE_LOAD_COMPLETE CATEGORIES_UPDATED "
                          "USER_HOMEPAGE_UPDATE SHOW_INITIAL_SCREEN HIDE_SPLASH SHOW");
    const auto home = std::dynamic_pointer_cast<ShowScreenEvent>(events.last());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->screenId(), "Home");
    EXPECT_EQ(deepLinks->calls, QStringList { "init" });
    ASSERT_TRUE(standinWaitUntil([&] { return !standin.requestsTo("/api/brands").isEmpty(); }));
    EXPECT_EQ(standin.requestsTo("/api/homepage").size(), 1);

    // Stops one millisecond short of the two seconds, so that the single step further down proves
    // the exact delay.
    clock->advance(1999);
    eventloop::pumpFor(20);
    EXPECT_FALSE(secondaryServicesStarted());
    EXPECT_TRUE(standin.requestsTo("/backend/").isEmpty()) << "the backend waits for the secondary start";

    events.clear();
    clock->advance(1);
    EXPECT_TRUE(secondaryServicesStarted());
    ASSERT_TRUE(waitFor("CONFIG_UPDATED"));
    EXPECT_EQ(sequence(), "UPDATE_CONFIG_MODEL_WITH_FLOX CONFIG_UPDATED");
    EXPECT_EQ(config->callNumber(), "+910000000000");
    EXPECT_EQ(loadingTimings(), (QStringList { "startup_command_fired", "splash_hidden",
                                               "secondary_services_initiated", "flox_config_loaded" }));
}

TEST_F(StartUp, AFirstScreenAfterEightSecondsStartsTheSecondaryServicesAtOnce)
{
    struct Case {
        qint64 clockMs;
        bool atOnce;
    };
    // The limit is strict: at 8000 the start still waits two seconds, at 8001 it comes with the
    // first screen.
    for (const Case c : { Case { 8000, false }, Case { 8001, true }, Case { 0, false } }) {
        SCOPED_TRACE(c.clockMs);
        startUntilFirstScreen(c.clockMs);
        EXPECT_EQ(secondaryServicesStarted(), c.atOnce);
        if (!c.atOnce) {
            clock->advance(1999);
            EXPECT_FALSE(secondaryServicesStarted());
            clock->advance(1);
            EXPECT_TRUE(secondaryServicesStarted());
        }
        ASSERT_TRUE(waitFor("CONFIG_UPDATED"));
    }
}

TEST_F(StartUp, ASignedInUserIsAnnouncedRightAfterTheBackendStartBeforeTheConfiguration)
{
    // The first launch serves to create the signed-in user for the second. At 9000 the backend
    // starts without the animation clock being advanced, so waiting for CONFIG_UPDATED is enough.
    RuntimeClock::setManualTime(9000);
    run();
    record(Sequence, true);
    dispatch(std::make_shared<ContextEvent>(ContextEvent::MVC_INIT_COMPLETE));
    ASSERT_TRUE(waitFor("CONFIG_UPDATED"));
    dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, "asha@example.test",
                                                "secret1", "Asha"));
    ASSERT_TRUE(standinWaitUntil([&] { return user->isEmailVerified(); }));

    // Launches again in the same fixture without submitting the e-mail form; the address checked
    // at the end comes from the session that was kept.
    startUntilFirstScreen(9000);
    ASSERT_TRUE(waitFor("CONFIG_UPDATED"));
    // Past eight seconds the backend starts with the first screen, so its configuration reply may
    // already be in by the time the wait for that screen returns: check the whole run at once.
    EXPECT_EQ(sequence(), "MVC_INIT_COMPLETE CATEGORIES_UPDATED USER_DATA_HOMEPAGE_LOAD_COMPLETE CATEGORIES_UPDATED "
                          "USER_HOMEPAGE_UPDATE SHOW_INITIAL_SCREEN HIDE_SPLASH SHOW STARTUP_LOGIN_SUCCEEDED "
                          "UPDATE_CONFIG_MODEL_WITH_FLOX CONFIG_UPDATED");
    EXPECT_EQ(user->email(), "asha@example.test");
}

TEST_F(StartUp, AnUnreachableConfigurationSaysTheAppIsOfflineAndKeepsTheBuiltInSettings)
{
    for (const char* variant : { "unreachable", "fail", "unreadable" }) {
        SCOPED_TRACE(variant);
        ASSERT_TRUE(standin.setConfigVariant(variant));
        startUntilFirstScreen(9000);
        const QString builtInNumber = config->callNumber();
        ASSERT_TRUE(waitFor("SHOW_OFFLINE"));
        // Leaves time for a second SHOW_OFFLINE or a late update event to turn up, which the
        // counts below would catch.
        eventloop::pumpFor(20);
        EXPECT_EQ(count("UPDATE_CONFIG_MODEL_WITH_FLOX"), 0);
        EXPECT_EQ(count("SHOW_OFFLINE"), 1);
        EXPECT_EQ(config->callNumber(), builtInNumber);
    }
}

} // namespace
