#include "HomeFixture.h"

#include "support/QtPrinters.h"

#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IUserRestService.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscount.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"

using namespace dravik;

namespace {

class HomeScreenTest : public HomeFixture {
protected:
    void loadHomePage()
    {
        const int before = count("USER_HOMEPAGE_UPDATE");
        get<IUserRestService>()->loadHomePage();
        ASSERT_TRUE(settle([&] { return count("USER_HOMEPAGE_UPDATE") > before; }));
    }
    QStringList widgetTypes() const
    {
        QStringList out;
        for (int i = 0; i < home->widgetCount(); ++i)
            out << home->recordAt(i)->type();
        return out;
    }

    std::shared_ptr<HomeScreen> home;
};

TEST_F(HomeScreenTest, ShowsTheSpinnerThenEveryWidgetInRecordOrder)
{
    start();
    record({ "USER_HOMEPAGE_UPDATE" });
    home = show<HomeScreen>();
    step();
    EXPECT_TRUE(home->hasSpinner());
    EXPECT_TRUE(home->widgets().empty());
    const QPointF middle = home->spinner()->getBounds(stage.get()).center();
    // In the middle of the screen (the turning spinner's bounds move by a few pixels).
    EXPECT_NEAR(middle.x(), stage->stageWidth() / 2, 10);
    EXPECT_NEAR(middle.y(), stage->stageHeight() / 2, 10);

    loadHomePage();
    EXPECT_FALSE(home->hasSpinner());
    EXPECT_EQ(widgetTypes(),
        QStringList({ "categories", "specialoffer", "itemslist", "discount", "specialoffer", "news", "specialoffer",
            "specialoffer", "discount", "news", "specialoffer", "specialoffer" }));
    settlePictures();
    step(70);
    // Each view 20 px below the one before it, made or not yet.
    EXPECT_DOUBLE_EQ(home->widgetTop(0), 0);
    for (int i = 1; i < home->widgetCount(); ++i)
        EXPECT_DOUBLE_EQ(home->widgetTop(i), home->widgetTop(i - 1) + home->widgetHeight(i - 1) + 20) << i;
    for (const auto& w : home->widgets())
        EXPECT_DOUBLE_EQ(w->y(), home->widgetTop(w->placeIndex()));
    save("home-top");
    home->setVerticalScrollPosition(home->widgetTop(3));
    step();
    save("home-scrolled");
}

} // namespace

namespace {

// A home screen made again shows the same layout as the first one: a new screen after another was
// shown, and the same screen given the page fetched again.
class HomeRebuilt : public HomeScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    struct Shot {
        std::vector<QRectF> bounds;
        QImage image;
    };
    Shot shoot()
    {
        settlePictures();
        step(90);
        Shot shot;
        for (const auto& w : home->widgets())
            shot.bounds.push_back(QRectF(w->x(), w->y(), w->width(), w->height()));
        shot.image = themed->screen.render();
        return shot;
    }
    // The first home screen of a run, sized before it is shown, with the page fetched for it.
    Shot firstShot()
    {
        start(GetParam());
        record({ "USER_HOMEPAGE_UPDATE" });
        home = show<HomeScreen>();
        loadHomePage();
        return shoot();
    }
    // An offer strip takes the height of the page whose picture came last, and the sizes of one
    // entry differ by a fraction of a pixel: the same layout within a pixel, and pictures that
    // differ only along the edges that fraction moves.
    static void expectSame(const Shot& first, const Shot& again)
    {
        ASSERT_EQ(first.bounds.size(), again.bounds.size());
        for (size_t i = 0; i < first.bounds.size(); ++i) {
            EXPECT_NEAR(first.bounds[i].y(), again.bounds[i].y(), 1) << "widget " << i;
            EXPECT_NEAR(first.bounds[i].height(), again.bounds[i].height(), 1) << "widget " << i;
            EXPECT_EQ(first.bounds[i].x(), again.bounds[i].x()) << "widget " << i;
            EXPECT_EQ(first.bounds[i].width(), again.bounds[i].width()) << "widget " << i;
        }
        ASSERT_EQ(first.image.size(), again.image.size());
        qint64 differing = 0;
        for (int y = 0; y < first.image.height(); ++y)
            for (int x = 0; x < first.image.width(); ++x)
                if (!test::colorNear(first.image.pixelColor(x, y), again.image.pixelColor(x, y), 64))
                    ++differing;
        EXPECT_LT(differing, qint64(first.image.width()) * first.image.height() / 100) << differing << " pixels";
    }
};

TEST_P(HomeRebuilt, ANewScreenLooksLikeTheFirst)
{
    const Shot first = firstShot();
    save("home-first");

    // As the navigator shows a screen: on the stage first (its mediator gives it the stored page at
    // once), sized after.
    stage->removeChild(home, true);
    home = std::make_shared<HomeScreen>();
    stage->addChild(home);
    home->setSize(stage->stageWidth(), stage->stageHeight());
    const Shot again = shoot();
    save("home-again");
    expectSame(first, again);
}

TEST_P(HomeRebuilt, ThePageFetchedAgainLooksLikeTheFirst)
{
    const Shot first = firstShot();
    loadHomePage();
    const Shot again = shoot();
    save("home-refetched");
    expectSame(first, again);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeRebuilt, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return std::string(info.param); });

} // namespace
