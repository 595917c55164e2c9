#include "AppRun.h"

#include "support/QtPrinters.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/consts/ScreensNames.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {

class LaunchRoad : public ::testing::TestWithParam<QString> {
protected:
    StandinFixture standin { e2e::AppRun::standinOptions() };
};

// Launch to the home page from the stand-in: the catalogue's brands and home page are asked for
// once each, and the first screen is the home page.
TEST_P(LaunchRoad, ReachesTheHomePageFromTheStandin)
{
    e2e::AppRun app(standin, GetParam());
    QStringList shown;
    ASSERT_TRUE(app.launch());
    app.bus().addEventListener(ShowScreenEvent::SHOW, [&](const platform::mvc::EventPtr& e) {
        shown << std::static_pointer_cast<ShowScreenEvent>(e)->screenId();
    });
    ASSERT_TRUE(app.until([&] { return app.get<UserDataModel>()->homePage() != nullptr; }));
    ASSERT_TRUE(app.until([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList { ScreensNames::HOME_SCREEN });
    EXPECT_EQ(app.get<NavigationAndScreensModel>()->currentScreenName, ScreensNames::HOME_SCREEN);
    EXPECT_EQ(standin.requestsTo("/api/homepage").size(), 1);
    EXPECT_EQ(standin.requestsTo("/api/brands").size(), 1);
    app.snap(QStringLiteral("home"));
    app.sheet().save(QStringLiteral("launch_") + GetParam());
}

// With the stand-in down the app says it is offline; once the shop is back it shows the home
// page without a restart.
TEST_P(LaunchRoad, StartsOfflineAndRecoversWhenTheStandinComesUp)
{
    standin.stop();
    e2e::AppRun app(standin, GetParam());
    int offline = 0;
    ASSERT_TRUE(app.launch());
    app.bus().addEventListener(AlertEvent::SHOW_OFFLINE, [&](const platform::mvc::EventPtr&) { ++offline; });
    ASSERT_TRUE(app.until([&] { return offline > 0; }));
    app.snap(QStringLiteral("offline"));
    standin.restart();
    ASSERT_TRUE(app.until([&] { return app.get<UserDataModel>()->homePage() != nullptr; }));
    app.snap(QStringLiteral("home"));
    app.sheet().save(QStringLiteral("offline_") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Devices, LaunchRoad, ::testing::ValuesIn(e2e::roadDevices()),
    [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
