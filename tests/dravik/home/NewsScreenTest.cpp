/*
 * Checks the news screen from the model to its layout: a NewsVO goes into NewsModel as
 * currentNews, the screen is shown, and its strip, labels and picture pages are read back. The
 * news has to be set first, because the screen is shown without arguments. An image entry maps a
 * size key to a bare address or to an object with address, width and height, and the tests compare
 * the strip height that each form leads to. Pictures load over time, so later checks first settle
 * or let seconds pass.
 */
#include "HomeFixture.h"

#include "dravik/model/api/NewsModel.h"
#include "dravik/view/components/newsScreen/NewsPicRenderer.h"
#include "dravik/view/components/newsScreen/NewsScreen.h"

#include <QJsonArray>

using namespace dravik;

namespace {

class NewsScreenTest : public HomeFixture {
protected:
    QString picture(const QString& name, const QString& key) const
    {
        return standin.origin() + "/img/widgets/" + name + "/" + key + ".jpg";
    }
    // The sized form of an entry: with w and h given, the strip can take its height before the
    // picture has loaded.
    QJsonObject sized(const QString& name, const QString& key, int w, int h) const
    {
        return QJsonObject { { "url", picture(name, key) }, { "w", w }, { "h", h } };
    }
    std::shared_ptr<NewsScreen> open(const QJsonArray& images)
    {
        auto news = std::make_shared<NewsVO>();
        news->title = "Parvel at the fair";
        news->text = "Come and see the new rings <i>by hand</i> at our stand.";
        news->images = images;
        get<NewsModel>()->currentNews = news;
        return show<NewsScreen>();
    }
    double stripHeight(const std::shared_ptr<NewsScreen>& screen) const { return screen->strip()->height(); }
};

TEST_F(NewsScreenTest, PagesOfPicturesWithTheTitleAndTheText)
{
    for (const QString device : { "androidphone", "iphone4", "ipad" }) {
        start(device);
        const double w = stage->stageWidth();
        // The stage width sets the height: on a 640 wide stage the first entry gives 640 / 1080 *
        // 529, about 313.5. The second entry carries no size, so both forms share one strip.
        auto screen = open({ QJsonObject { { "1080", sized("fair-1", "1080", 1080, 529) }, { "original", picture("fair-1", "original") } },
            QJsonObject { { "original", picture("fair-2", "original") } } });
        // The size the entry gives fills the stage width at once.
        EXPECT_DOUBLE_EQ(stripHeight(screen), w / 1080 * 529) << device.toStdString();
        ASSERT_TRUE(settlePictures());
        seconds(0.6);
        EXPECT_EQ(screen->titleLabel()->text(), "Parvel at the fair");
        EXPECT_EQ(screen->textLabel()->text(), "Come and see the new rings <i>by hand</i> at our stand.");
        EXPECT_GT(screen->textLabel()->y(), screen->titleLabel()->y());
        // The strip is as tall as the last report; the first page's wide picture sits in its middle.
        auto first = std::dynamic_pointer_cast<NewsPicRenderer>(screen->strip()->activeRenderers().front());
        ASSERT_TRUE(first);
        EXPECT_NEAR(first->picture()->y() + first->picture()->height() / 2, first->height() / 2, 1) << device.toStdString();
        save("news");
        stage->removeChildren(true);
    }
}

// The plain entry reports half the stage height again after it loads; the sized one 375 at once.
TEST_F(NewsScreenTest, TheStripFollowsTheLastSizeReport)
{
    start("iphone4"); // 640 wide
    record({});
    auto screen = open({ QJsonObject { { "800", sized("fair-1", "800", 1000, 500) } } });
    // 640 / 1000 * 500 = 320, read before the picture is waited for.
    EXPECT_DOUBLE_EQ(stripHeight(screen), 320);
    ASSERT_TRUE(settle([&] { return screen->strip()->activeRendererCount() == 1; }));
    auto page = std::dynamic_pointer_cast<NewsPicRenderer>(screen->strip()->activeRenderers().front());
    ASSERT_TRUE(settle([&] { return page->picture()->isLoaded(); }));
    EXPECT_FALSE(page->hasSpinner());
    EXPECT_EQ(picturesAsked("widgets"), QStringList { "fair-1/800" });
    // Leaves time for a delayed report, which must not change the height that the entry gave.
    seconds(0.6);
    EXPECT_DOUBLE_EQ(stripHeight(screen), 320);
    stage->removeChildren(true);

    auto plain = open({ QJsonObject { { "800", picture("fair-2", "800") } } });
    EXPECT_DOUBLE_EQ(stripHeight(plain), std::floor(960 / 2.0));
}

TEST_F(NewsScreenTest, NoNewsChosenShowsAnEmptyPage)
{
    start();
    // open() would put a news into the model, so this test empties currentNews and shows the
    // screen itself.
    get<NewsModel>()->currentNews.reset();
    auto screen = show<NewsScreen>();
    step(3);
    EXPECT_EQ(screen->strip()->dataProvider()->length(), 0);
    EXPECT_EQ(screen->titleLabel()->text(), "");
}

// A page that leaves the stage before its delayed report must not report into a freed screen.
TEST_F(NewsScreenTest, AReportDueAfterThePageHasGoneNeverFires)
{
    start();
    auto screen = open({ QJsonObject { { "original", picture("fair-1", "original") } } });
    ASSERT_TRUE(settle([&] { return screen->strip()->activeRendererCount() == 1; }));
    auto page = std::dynamic_pointer_cast<NewsPicRenderer>(screen->strip()->activeRenderers().front());
    ASSERT_TRUE(settle([&] { return page->picture()->isLoaded(); }));
    // The listener is added after the picture has loaded, so the counter sees later reports alone.
    int reports = 0;
    page->addEventListener(NewsPicRenderer::SIZE_CHANGED, [&](const platform::mvc::EventPtr&) { ++reports; });
    stage->removeChild(screen, true);
    // Drops the test's own hold on the screen, while page keeps the renderer and its listener
    // alive to count a late report.
    screen.reset();
    seconds(1);
    EXPECT_EQ(reports, 0);
}

} // namespace
