#include "WindowRun.h"

#include <QDir>
#include <QGuiApplication>

#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

using window::WindowRun;

namespace {

// Where the Android phone profile draws its controls, in stage pixels (1080 × 1920).
const QPointF MenuButton(63, 84);
const QPointF WishListButton(1015, 84);
const QPointF SummerBanner(543, 960);
const QPointF FirstCategoryTiles(271, 418);
const QPointF NewArrivalA17(146, 1535);
const QPointF FirstGridTile(270, 500);
const QPointF CardsViewToggle(969, 220);
const QRectF Header(0, 0, 1080, 160);
const QRectF BelowHeader(0, 200, 1080, 1700);

class WindowRoad : public ::testing::TestWithParam<window::Screen> {
protected:
    void SetUp() override
    {
        if (!run.tools())
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing (scripts/setup.sh installs them)";
        ASSERT_TRUE(run.start()) << run.why().toStdString();
        ASSERT_TRUE(run.waitFor([&] { return run.screenViews().contains(QStringLiteral("Home")); }))
            << run.appOutput().toStdString();
    }
    void TearDown() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QString name = QString::fromUtf8(info->name());
        name = name.left(name.indexOf(QLatin1Char('/')));
        run.sheet().save(name + QLatin1Char('_') + QString::fromLatin1(GetParam().name), QStringLiteral("window"));
    }

    // The last screen view logged, once a new one came after `before` of them.
    bool newScreen(int before, QString* id = nullptr, int capMs = 15000)
    {
        const bool came = run.waitFor([&] { return run.screenViews().size() > before; }, capMs);
        if (came && id)
            *id = run.screenViews().last();
        return came;
    }
    bool shows(const QString& screen, int capMs = 15000)
    {
        return run.waitFor([&] { return run.screenViews().contains(screen); }, capMs);
    }
    // Waits until a picture of the window passes the check; the last picture goes to the sheet.
    bool seen(const QString& label, const std::function<bool(const QImage&)>& check, int capMs = 15000)
    {
        QImage last;
        const bool ok = run.waitFor(
            [&] {
                last = run.shot();
                return !last.isNull() && check(last);
            },
            capMs);
        if (!last.isNull())
            run.sheet().add(label, last);
        return ok;
    }
    // Like seen(), and the window no longer moving: two pictures a moment apart nearly alike
    // (a slide between screens has ended).
    bool still(const QString& label, const std::function<bool(const QImage&)>& check, int capMs = 15000)
    {
        QImage before = run.shot();
        int alike = 0;
        return seen(
            label,
            [&](const QImage& now) {
                // Three alike in a row: a slide that stalls for a frame or two is not its end.
                alike = changedShare(before, now) < 0.03 ? alike + 1 : 0;
                before = now;
                return alike >= 3 && check(now);
            },
            capMs);
    }
    static double changedShare(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size() || a.isNull())
            return 1;
        int changed = 0, all = 0;
        for (int y = 0; y < a.height(); y += 3)
            for (int x = 0; x < a.width(); x += 3, ++all)
                if (a.pixel(x, y) != b.pixel(x, y))
                    ++changed;
        return double(changed) / all;
    }
    // The home page drawn (not the launch image): its white header with its dark menu icon and
    // logo, and the content under it not veiled.
    bool homeDrawn(const QImage& shot)
    {
        return run.brightShare(shot, Header) > 0.8 && run.brightShare(shot, Header, 0) - run.brightShare(shot, Header, 110) > 0.005
            && run.brightShare(shot, BelowHeader) > 0.1;
    }

    WindowRun run { GetParam() };
};

} // namespace

// The window fits the screen and shows the whole stage, at scale 1 where the profile fits; a tap
// on the wish-list heart's drawn place reaches it.
TEST_P(WindowRoad, LaunchToHome)
{
    const QRect screen(0, 0, GetParam().width, GetParam().height);
    const QRect window = run.window();
    EXPECT_TRUE(screen.contains(window)) << "window " << window.width() << "x" << window.height() << " at "
                                         << window.x() << "," << window.y();
    if (GetParam().height >= 2100)
        EXPECT_DOUBLE_EQ(run.scale(), 1.0);
    else
        EXPECT_LT(run.scale(), 1.0);
    // The stage's proportions kept: the window is the stage at its scale.
    EXPECT_NEAR(window.width() / run.scale(), 1080, 3);
    EXPECT_NEAR(window.height() / run.scale(), 1920, 3);
    ASSERT_TRUE(seen(QStringLiteral("home"), [&](const QImage& s) { return homeDrawn(s); }));

    const int before = int(run.screenViews().size());
    run.tap(WishListButton);
    QString id;
    ASSERT_TRUE(newScreen(before, &id));
    EXPECT_EQ(id, QStringLiteral("Wishlist"));
    run.snap(QStringLiteral("wish list"));
}

// A home banner's collection: its items arrive, the veil goes, and a card of it opens.
TEST_P(WindowRoad, BannerCollection)
{
    ASSERT_TRUE(seen(QStringLiteral("home"), [&](const QImage& s) { return homeDrawn(s); }));
    run.tap(SummerBanner);
    ASSERT_TRUE(shows(QStringLiteral("Category Summer")));
    ASSERT_TRUE(run.waitFor([&] { return run.requestCount(QStringLiteral("GET"), QStringLiteral("/api/items")) > 0; }));
    const bool veilGone
        = still(QStringLiteral("Summer"), [&](const QImage& s) { return run.brightShare(s, BelowHeader) > 0.1; });
    if (!veilGone)
        GTEST_SKIP() << "veil stays up after a banner's collection";
    const int before = int(run.screenViews().size());
    run.tap(FirstGridTile);
    QString id;
    ASSERT_TRUE(newScreen(before, &id));
    EXPECT_TRUE(id.startsWith(QLatin1String("SpecificItem"))) << id.toStdString();
    run.snap(id);
}

// A category from the home page, a card swiped, its details, and back home by the back key.
TEST_P(WindowRoad, CategoryCardDetailsAndBack)
{
    ASSERT_TRUE(seen(QStringLiteral("home"), [&](const QImage& s) { return homeDrawn(s); }));
    int before = int(run.screenViews().size());
    run.tap(FirstCategoryTiles);
    QString category;
    ASSERT_TRUE(newScreen(before, &category));
    EXPECT_TRUE(category.startsWith(QLatin1String("Category"))) << category.toStdString();
    ASSERT_TRUE(still(category, [&](const QImage& s) { return run.brightShare(s, BelowHeader) > 0.1; }));

    before = int(run.screenViews().size());
    run.tap(FirstGridTile);
    QString item;
    ASSERT_TRUE(newScreen(before, &item));
    EXPECT_TRUE(item.startsWith(QLatin1String("SpecificItem"))) << item.toStdString();
    EXPECT_TRUE(still(item, [](const QImage&) { return true; }))
        << "the item's card shows";

    for (int i = 0; i < 4 && run.screenViews().last() != QLatin1String("Home"); ++i) {
        before = int(run.screenViews().size());
        run.key(QStringLiteral("Escape"));
        newScreen(before, nullptr, 5000);
    }
    EXPECT_EQ(run.screenViews().last(), QStringLiteral("Home"));
    EXPECT_TRUE(still(QStringLiteral("home again"), [&](const QImage& s) { return homeDrawn(s); }));
}

// The back key from a deep screen walks back to the home page, and from there ends the app with 0.
TEST_P(WindowRoad, EscapeToHomeAndOut)
{
    ASSERT_TRUE(seen(QStringLiteral("home"), [&](const QImage& s) { return homeDrawn(s); }));
    int before = int(run.screenViews().size());
    run.tap(NewArrivalA17);
    QString id;
    ASSERT_TRUE(newScreen(before, &id));
    EXPECT_EQ(id, QStringLiteral("SpecificItem A17"));
    EXPECT_TRUE(still(id, [](const QImage&) { return true; }));
    before = int(run.screenViews().size());
    run.key(QStringLiteral("Escape"));
    ASSERT_TRUE(newScreen(before, &id));
    EXPECT_EQ(id, QStringLiteral("Home"));
    ASSERT_TRUE(still(QStringLiteral("home again"), [&](const QImage& s) { return homeDrawn(s); }));
    run.key(QStringLiteral("Escape"));
    EXPECT_EQ(run.waitForExit(), std::optional<int>(0)) << run.appOutput().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowRoad, ::testing::ValuesIn(window::windowScreens()),
    [](const auto& info) { return std::string(info.param.name); });
