// The app as main() runs it, started against the stand-in and ended while its requests, timers
// and listeners are still about: nothing may call into what the shutdown already freed (the
// sanitizer build runs this too).

#include "ParvelApp.h"

#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/StandinFixture.h"

#include "dravik/config/DravikContext.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"
#include "dravik/model/ConfigModel.h"
#include "platform/animation/ManualClock.h"
#include "platform/extensions/DeepLinkExtension.h"
#include "platform/extensions/PushExtension.h"
#include "platform/runtime/RuntimeClock.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

standin::StandinOptions appStandin()
{
    const dravik::ConfigModel settings;
    standin::StandinOptions options;
    options.appId = settings.floxAppID();
    options.clientKey = settings.floxAppKey();
    return options;
}

class AppShutdownTest : public ::testing::Test {
protected:
    AppShutdownTest()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        qputenv(dravik::ConfigModel::BASE_URL_VARIABLE, standin.restBaseUrl().toUtf8());
        qputenv(dravik::ConfigModel::BACKEND_URL_VARIABLE, standin.backendBaseUrl().toUtf8());
        platform::runtime::RuntimeClock::setManualTime(0);
    }
    ~AppShutdownTest() override
    {
        platform::extensions::PushExtension::reset();
        platform::extensions::DeepLinkExtension::reset();
        platform::runtime::RuntimeClock::setManualTime(std::nullopt);
        qunsetenv(dravik::ConfigModel::BASE_URL_VARIABLE);
        qunsetenv(dravik::ConfigModel::BACKEND_URL_VARIABLE);
    }

    // Runs the clock and the event loop for about that long.
    void run(int ms)
    {
        for (int t = 0; t < ms; t += 50) {
            clock->advance(50);
            eventloop::pumpFor(5);
        }
    }

    QTemporaryDir settingsDir;
    StandinFixture standin { appStandin() };
    std::shared_ptr<platform::animation::ManualClock> clock = std::make_shared<platform::animation::ManualClock>();
};

TEST_F(AppShutdownTest, EndsCleanlyOnceStartedAndWhileRequestsAreUnderway)
{
    for (const bool waitForTheHomePage : { true, false }) {
        auto app = std::make_unique<ParvelApp>(QStringList { "parvel", "--device", "androidphone" }, clock);
        bool homePage = false;
        ASSERT_TRUE(app->start());
        app->context()->bus()->addEventListener(dravik::UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE,
            [&](const platform::mvc::EventPtr&) { homePage = true; });
        if (waitForTheHomePage) {
            ASSERT_TRUE(eventloop::waitUntil([&] { return homePage; }));
            run(3000);
        }
        LogCapture log;
        app.reset();
        // Replies and timers of the run that come in after it ended find nothing to call.
        eventloop::pumpFor(100);
        EXPECT_EQ(log.count(platform::logging::Level::Error), 0) << (waitForTheHomePage ? "started" : "starting");
    }
}

} // namespace
