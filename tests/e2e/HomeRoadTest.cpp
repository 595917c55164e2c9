#include "AppRun.h"

#include "support/QtPrinters.h"

#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {

class HomeRoad : public ::testing::TestWithParam<QString> {
protected:
    StandinFixture standin { e2e::AppRun::standinOptions() };
};

// After the launch image goes ("HIDE_SPLASH"), the home screen shows the stand-in's home page:
// every widget of it, with its pictures; a tap on a category tile opens that category.
TEST_P(HomeRoad, TheHomeScreenShowsTheWidgetsOfTheStandinsHomePage)
{
    e2e::AppRun app(standin, GetParam());
    int hidden = 0;
    ASSERT_TRUE(app.launch());
    app.bus().addEventListener(ShowScreenEvent::HIDE_SPLASH, [&](const platform::mvc::EventPtr&) { ++hidden; });
    ASSERT_TRUE(app.until([&] { return hidden > 0; }));
    ASSERT_TRUE(app.until([&] { return !app.visible<HomeScreen>().empty(); }));
    app.settle();
    // The screen the navigator shows now (each "Home" request makes a new one).
    const auto* home = app.visible<HomeScreen>().back();
    ASSERT_EQ(home->widgets().size(), 12u);
    const auto titleOf = [&](size_t i) {
        QString text;
        for (const auto& run : home->widgets().at(i)->title()->runs())
            text += run.text;
        return text;
    };
    EXPECT_EQ(titleOf(0), "Shop by category");
    EXPECT_EQ(titleOf(1), "Summer sale 20%");
    EXPECT_EQ(titleOf(2), "New arrivals");
    const auto items = std::dynamic_pointer_cast<HomeScreenWidgetItemsList>(home->widgets().at(2));
    ASSERT_TRUE(items);
    EXPECT_GT(items->strip()->activeRendererCount(), 0);
    EXPECT_FALSE(standin.requestsTo("/img/items/").isEmpty());
    app.snap(QStringLiteral("home"));

    const auto tiles = app.visible<HomeScreenWidgetCategoryRenderer>();
    ASSERT_GE(tiles.size(), 2u);
    const QString title = tiles.at(1)->category()->title();
    app.tap(*tiles.at(1));
    ASSERT_TRUE(app.until([&] { return app.screenId() == "Category"; }));
    app.settle();
    app.snap(title);
    app.sheet().save(QStringLiteral("home_road_") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeRoad, ::testing::ValuesIn(e2e::roadDevices()),
    [](const auto& info) { return info.param.toStdString(); });

} // namespace
