#include "HomeFixture.h"

#include "support/QtPrinters.h"

#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IUserRestService.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "platform/ui/TextRenderer.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace dravik;

namespace {

// The home page made as the shopper scrolls it: only the widgets within a screen of the view are
// made, and what shows looks as the page made whole at once would at the same place.
class HomeVirtualPage : public HomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        start("androidphone");
        ASSERT_TRUE(standin.setHomePageVariant(GetParam()));
        record({ "USER_HOMEPAGE_UPDATE" });
        get<IUserRestService>()->loadHomePage();
        ASSERT_TRUE(standinWaitUntil([&] { return count("USER_HOMEPAGE_UPDATE") > 0; }));
    }

    // A home screen on the stage, given the stored page by its mediator as it arrives.
    std::shared_ptr<HomeScreen> showHome(double ahead)
    {
        auto home = std::make_shared<HomeScreen>();
        home->setBuildAhead(ahead);
        return show(home);
    }

    // Every widget view under the stage, shown or not.
    int widgetsOnStage() const
    {
        int n = 0;
        std::function<void(const platform::display::DisplayObject&)> walk = [&](const platform::display::DisplayObject& o) {
            if (auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&o))
                for (const auto& child : c->children()) {
                    n += dynamic_cast<const HomeScreenWidget*>(child.get()) ? 1 : 0;
                    walk(*child);
                }
        };
        walk(*stage);
        return n;
    }

    // Made are exactly the widgets that came within a screen of the view so far.
    void expectMadeUpTo(const HomeScreen& home, double deepest)
    {
        const double view = stage->stageHeight();
        for (int i = 0; i < home.widgetCount(); ++i)
            EXPECT_EQ(home.widgetAt(i) != nullptr, home.widgetTop(i) < deepest + 2 * view)
                << "widget " << i << " at " << home.widgetTop(i) << ", view down to " << deepest;
        EXPECT_EQ(widgetsOnStage(), int(home.widgets().size()));
    }

    // A swipe up the screen by the shopper's finger, a frame after every move, then frames until
    // the page rests.
    void swipeUp(HomeScreen& home)
    {
        const double x = stage->stageWidth() / 2;
        const double from = stage->stageHeight() * 0.8;
        const double to = stage->stageHeight() * 0.25;
        touch->began(0, { x, from });
        step();
        for (int i = 1; i <= 12; ++i) {
            touch->moved(0, { x, from + (to - from) * i / 12 });
            step();
        }
        touch->ended(0, { x, to });
        for (int i = 0; i < 600 && home.isScrolling(); ++i)
            step();
    }

    // The picture addresses (paths) each made widget shows or asks for, by widget.
    static QHash<QString, int> pictureOwners(const HomeScreen& home)
    {
        QHash<QString, int> owners;
        std::function<void(const platform::display::DisplayObject&, int)> walk = [&](const platform::display::DisplayObject& o,
                                                                                      int widget) {
            QString path;
            if (auto* loader = dynamic_cast<const CachedImageLoader*>(&o))
                path = loader->source().path();
            else if (auto* tile = dynamic_cast<const HomeScreenWidgetCategoryRenderer*>(&o); tile && tile->category())
                path = QUrl(tile->category()->pictureUrl()).path();
            if (!path.isEmpty() && !owners.contains(path))
                owners.insert(path, widget);
            if (auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&o))
                for (const auto& child : c->children())
                    walk(*child, widget);
        };
        for (int i = 0; i < home.widgetCount(); ++i)
            if (const auto w = home.widgetAt(i))
                walk(*w, i);
        return owners;
    }

    // The widget of each picture the stand-in was asked for, in the order asked (first asks only).
    QList<int> askedOrder(const QHash<QString, int>& owners) const
    {
        QList<int> order;
        QSet<QString> seen;
        for (const auto& r : standin.requestsTo("/img/")) {
            const QString path = QString::fromUtf8(r.path);
            if (seen.contains(path) || !owners.contains(path))
                continue;
            seen.insert(path);
            order << owners.value(path);
        }
        return order;
    }

    // At rest with every picture in: the strip nudge and the spinners done.
    QImage restingPicture()
    {
        settlePictures();
        seconds(1.2);
        return themed->screen.render();
    }

    static qint64 differing(const QImage& a, const QImage& b)
    {
        qint64 n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!test::colorNear(a.pixelColor(x, y), b.pixelColor(x, y), 64))
                    ++n;
        return n;
    }
};

TEST_P(HomeVirtualPage, MakesTheWidgetsInReachAndAsksForTheirPicturesAfterTheFirstFrameInPageOrder)
{
    auto home = showHome(1);
    ASSERT_GT(home->widgetCount(), 0);
    // Not all of a long page is made, and what is made is only what the first screens show.
    EXPECT_LT(int(home->widgets().size()), home->widgetCount());
    expectMadeUpTo(*home, 0);
    // Nothing is asked for before the first frame has been drawn.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(standin.requestsTo("/img/").isEmpty());
    EXPECT_GT(home->pictureQueue()->waitingCount(), 0);

    step();
    ASSERT_TRUE(settlePictures());
    EXPECT_TRUE(home->pictureQueue()->isOpen());
    const QList<int> order = askedOrder(pictureOwners(*home));
    ASSERT_FALSE(order.isEmpty());
    // Sent in page order, but over the network's six parallel connections to one host, so the shop
    // may receive a request before one sent up to five ahead of it.
    constexpr int inFlight = 6;
    for (int i = inFlight; i < order.size(); ++i)
        EXPECT_GE(order[i], *std::max_element(order.begin(), order.begin() + i - inFlight + 1))
            << "request " << i << " of " << ::testing::PrintToString(order);
    // Every picture asked for belongs to a widget within reach.
    for (const auto& r : standin.requestsTo("/img/"))
        EXPECT_TRUE(pictureOwners(*home).contains(QString::fromUtf8(r.path))) << r.path.toStdString();
    expectMadeUpTo(*home, 0);
}

// Every place has, from the first frame, the height its view has once made: the page whose views
// are all made at once lays out the same, with the pictures still to come and with them cached.
TEST_P(HomeVirtualPage, EveryPlaceHasItsHeightFromTheFirstFrame)
{
    const auto firstFrame = [&](double ahead) {
        auto home = showHome(ahead);
        step();
        std::vector<double> tops;
        for (int i = 0; i < home->widgetCount(); ++i)
            tops.push_back(home->widgetTop(i));
        tops.push_back(home->maxVerticalScrollPosition());
        const bool whole = int(home->widgets().size()) == home->widgetCount();
        stage->removeChild(home, true);
        return std::make_pair(tops, whole);
    };
    const auto expectSame = [](const std::vector<double>& a, const std::vector<double>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_DOUBLE_EQ(a[i], b[i]) << (i + 1 == a.size() ? "page height" : "widget top ") << i;
    };
    const double everything = std::numeric_limits<double>::infinity();
    const auto cold = firstFrame(1);
    EXPECT_FALSE(cold.second);
    TextureCache::shared().clear();
    const auto coldWhole = firstFrame(everything);
    EXPECT_TRUE(coldWhole.second);
    expectSame(cold.first, coldWhole.first);

    auto loaded = showHome(everything);
    ASSERT_TRUE(settlePictures());
    stage->removeChild(loaded, true);
    const auto warmWhole = firstFrame(everything);
    expectSame(firstFrame(1).first, warmWhole.first);
}

// Swiped down to the end, the page shows every widget with its pictures, in the pixels of the page
// made whole at the same scroll positions.
TEST_P(HomeVirtualPage, SwipedToTheEndShowsEveryWidgetAsThePageMadeWhole)
{
    auto home = showHome(1);
    step();
    ASSERT_TRUE(settlePictures());
    std::vector<double> rests;
    std::vector<QImage> pictures;
    QSet<int> seen;
    const double view = stage->stageHeight();
    for (int swipe = 0; swipe < 60; ++swipe) {
        const double at = home->verticalScrollPosition();
        rests.push_back(at);
        pictures.push_back(restingPicture());
        for (int i = 0; i < home->widgetCount(); ++i)
            if (home->widgetTop(i) < at + view && home->widgetTop(i) + home->widgetHeight(i) > at) {
                seen.insert(i);
                ASSERT_TRUE(home->widgetAt(i)) << "widget " << i << " in view but not made";
                EXPECT_TRUE(home->widgetAt(i)->visible());
            }
        expectMadeUpTo(*home, at);
        if (at >= home->maxVerticalScrollPosition() - 0.5)
            break;
        swipeUp(*home);
        ASSERT_GT(home->verticalScrollPosition(), at) << "the swipe moved the page";
    }
    save(QStringLiteral("home-virtual-end-") + GetParam());
    EXPECT_EQ(seen.size(), home->widgetCount()) << "every widget came into view";
    EXPECT_EQ(int(home->widgets().size()), home->widgetCount());
    std::vector<double> tops;
    for (int i = 0; i < home->widgetCount(); ++i)
        tops.push_back(home->widgetTop(i));
    stage->removeChild(home, true);

    auto whole = showHome(std::numeric_limits<double>::infinity());
    settlePictures();
    ASSERT_EQ(whole->widgetCount(), int(tops.size()));
    // An offer strip takes the height of the page whose picture came last; the sizes of one entry
    // differ by a fraction of a pixel.
    for (int i = 0; i < whole->widgetCount(); ++i)
        EXPECT_NEAR(whole->widgetTop(i), tops[size_t(i)], 1.0 * (i + 1)) << "widget " << i;
    for (size_t k = 0; k < rests.size(); ++k) {
        whole->setVerticalScrollPosition(rests[k]);
        const QImage again = restingPicture();
        ASSERT_EQ(again.size(), pictures[k].size());
        const qint64 off = differing(pictures[k], again);
        EXPECT_LT(off, qint64(again.width()) * again.height() / 100) << "at " << rests[k] << ": " << off << " pixels";
        if (off >= qint64(again.width()) * again.height() / 100) {
            const QString path = themed->screen.save(QStringLiteral("home-virtual-%1-whole").arg(k));
            pictures[k].save(QString(path).replace(QStringLiteral("-whole"), QStringLiteral("-made-later")));
        }
    }
}

// A home screen made again from the same page shapes and paints none of its texts again.
TEST_P(HomeVirtualPage, AHomePageMadeAgainKeepsItsShapedTexts)
{
    auto home = showHome(1);
    const QImage first = restingPicture();
    stage->removeChild(home, true);

    const long long layouts = platform::ui::TextRenderer::layoutCount();
    const long long paints = platform::ui::TextRenderer::paintCount();
    home = showHome(1);
    const QImage again = restingPicture();
    EXPECT_EQ(platform::ui::TextRenderer::layoutCount(), layouts);
    EXPECT_EQ(platform::ui::TextRenderer::paintCount(), paints);
    EXPECT_LT(differing(first, again), qint64(first.width()) * first.height() / 100);
}

INSTANTIATE_TEST_SUITE_P(Pages, HomeVirtualPage, ::testing::Values("default", "links"),
    [](const auto& info) { return std::string(info.param); });

} // namespace
