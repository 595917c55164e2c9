#include "AppRun.h"

#include "support/QtPrinters.h"

#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QUrl>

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
    ASSERT_EQ(home->widgetCount(), 12);
    const auto titleOf = [&](int i) {
        QString text;
        for (const auto& run : home->widgetAt(i)->title()->runs())
            text += run.text;
        return text;
    };
    EXPECT_EQ(titleOf(0), "Shop by category");
    EXPECT_EQ(titleOf(1), "Summer sale 20%");
    EXPECT_EQ(titleOf(2), "New arrivals");
    const auto items = std::dynamic_pointer_cast<HomeScreenWidgetItemsList>(home->widgetAt(2));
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

// Every object of type T under the stage, shown or not.
template <class T> std::vector<std::shared_ptr<T>> allOf(platform::display::DisplayObject& root)
{
    std::vector<std::shared_ptr<T>> out;
    std::function<void(platform::display::DisplayObject&)> walk = [&](platform::display::DisplayObject& o) {
        if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(&o))
            for (const auto& child : c->children()) {
                if (auto t = std::dynamic_pointer_cast<T>(child))
                    out.push_back(t);
                walk(*child);
            }
    };
    walk(root);
    return out;
}

// The launch builds the home page once: the root screen the navigator puts up is the one the
// first screen's request shows, and each picture address of the page is asked for once.
TEST_P(HomeRoad, TheLaunchBuildsTheHomePageOnceAndAsksForEachPictureOnce)
{
    e2e::AppRun app(standin, GetParam());
    ASSERT_TRUE(app.launch());
    const auto panels = allOf<RootPanel>(*app.stage());
    ASSERT_EQ(panels.size(), 1u);
    const auto& navigator = panels.front()->navigator();
    const std::weak_ptr<platform::display::DisplayObject> root = navigator->activeScreen();
    ASSERT_TRUE(std::dynamic_pointer_cast<HomeScreen>(root.lock()));
    ASSERT_TRUE(app.until([&] { return !app.visible<HomeScreen>().empty(); }));
    app.settle();
    EXPECT_EQ(navigator->activeScreen(), root.lock());
    EXPECT_EQ(allOf<HomeScreen>(*app.stage()).size(), 1u);
    EXPECT_EQ(navigator->historyLength(), 0);

    // A category picture that is no picture is asked for again, a bounded number of times.
    QSet<QString> unloaded;
    for (const auto& widget : root.lock() ? std::static_pointer_cast<HomeScreen>(root.lock())->widgets()
                                          : std::vector<HomeScreenWidgetPtr> {})
        if (auto record = std::dynamic_pointer_cast<HomePageWidgetCategoriesVO>(widget->getData()); record && record->categories)
            for (const auto& category : *record->categories)
                if (!category->texture() && !category->pictureUrl().isEmpty())
                    unloaded << QUrl(category->pictureUrl()).path();
    QHash<QString, int> asked;
    for (const auto& request : standin.requestsTo("/img/"))
        ++asked[QString::fromLatin1(request.path)];
    ASSERT_FALSE(asked.isEmpty());
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        if (unloaded.contains(it.key()))
            EXPECT_LE(it.value(), HomeScreenWidgetCategoryRenderer::MAX_TRIES) << it.key().toStdString();
        else
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeRoad, ::testing::ValuesIn(e2e::roadDevices()),
    [](const auto& info) { return info.param.toStdString(); });

} // namespace
