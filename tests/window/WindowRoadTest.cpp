#include "WindowRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QThread>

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
const QPointF CardMiddle(540, 900);
const QPointF DetailsButton(539, 1664);
const QPointF LikeButton(952, 1664);
const QPointF NewArrivalR04(898, 1535);
const QPointF FirstWishListRow(140, 300);
const QPointF MenuHome(160, 334);
const QPointF MenuLogin(160, 1526);
const QPointF EmailField(540, 590);
const QPointF NameField(540, 734);
const QPointF PasswordField(540, 876);
const QPointF LoginBar(540, 1860);
const QRectF Header(0, 0, 1080, 160);
const QRectF BelowHeader(0, 200, 1080, 1700);
// The teal drawn in a few known places: the wish-list heart of the header, an item's "15% off"
// (A17) and its like button when liked ("Liked").
const QRectF HeaderHeart(990, 61, 50, 45);
const QRectF A17Discount(820, 1823, 211, 43);
const QRectF LikedPill(885, 1640, 130, 50);
// The like button of an item opened from the wish list (its details open), and around it.
const QRectF WishListItemLike(820, 1200, 260, 130);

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

    // Waits for an alert's OK, found by its pixels, taps it, and waits for the alert to go.
    bool closeAlert(const QString& label)
    {
        std::optional<QPointF> ok;
        seen(label, [&](const QImage& s) { return (ok = run.alertOk(s)).has_value(); }, 10000);
        if (!ok)
            return false;
        run.tap(*ok);
        return run.waitFor([&] { return !run.alertOk(run.shot()); }, 10000);
    }
    // Side menu → its entry → the screen it leads to, shown and still.
    bool fromMenu(const QPointF& entry, const QString& screen)
    {
        run.tap(MenuButton);
        if (!still(QStringLiteral("side menu"), [](const QImage&) { return true; }))
            return false;
        const int before = int(run.screenViews().size());
        QString id;
        bool came = false;
        // The menu may take a first tap while it still settles: tapped again while it shows.
        for (int i = 0; i < 3 && !came; ++i) {
            run.tap(entry);
            came = newScreen(before, &id, 4000);
        }
        if (!came || id != screen) {
            ADD_FAILURE() << "the menu led to " << run.screenViews().join(QLatin1Char('|')).toStdString();
            return false;
        }
        return still(id, [](const QImage&) { return true; });
    }
    // The sign-in screen's form filled and sent; true once the stand-in has it.
    bool sendLoginForm(const QString& email, const QString& name, const QString& password)
    {
        const int before = run.requestCount(QStringLiteral("POST"), QStringLiteral("/backend/login"));
        for (const auto& [field, text] : { std::pair { EmailField, email }, std::pair { NameField, name },
                 std::pair { PasswordField, password } }) {
            run.tap(field);
            QThread::msleep(300);
            run.key(QStringLiteral("ctrl+a"));
            run.type(text);
        }
        run.snap(QStringLiteral("form filled"));
        run.tap(LoginBar);
        return run.waitFor(
            [&] { return run.requestCount(QStringLiteral("POST"), QStringLiteral("/backend/login")) > before; });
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
    EXPECT_GT(run.tealShare(run.shot(), HeaderHeart), 0.1) << "the wish-list heart is drawn where the stage puts it";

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
    ASSERT_TRUE(veilGone) << "the veil stays up after a banner's collection";
    const int before = int(run.screenViews().size());
    run.tap(FirstGridTile);
    QString id;
    ASSERT_TRUE(newScreen(before, &id));
    EXPECT_TRUE(id.startsWith(QLatin1String("SpecificItem"))) << id.toStdString();
    run.snap(id);
}

// A category from the home page, its cards, a card swiped, its details, and back home by the
// back key.
TEST_P(WindowRoad, CategoryCardDetailsAndBack)
{
    ASSERT_TRUE(seen(QStringLiteral("home"), [&](const QImage& s) { return homeDrawn(s); }));
    int before = int(run.screenViews().size());
    run.tap(FirstCategoryTiles);
    QString category;
    ASSERT_TRUE(newScreen(before, &category));
    EXPECT_TRUE(category.startsWith(QLatin1String("Category"))) << category.toStdString();
    ASSERT_TRUE(still(category, [&](const QImage& s) { return run.brightShare(s, BelowHeader) > 0.1; }));

    const QString itemView = QStringLiteral("parvel item_view");
    int views = run.eventCount(itemView);
    run.tap(CardsViewToggle);
    ASSERT_TRUE(run.waitFor([&] { return run.eventCount(itemView) > views; })) << "no card shows";
    ASSERT_TRUE(still(QStringLiteral("cards"), [](const QImage&) { return true; }));
    views = run.eventCount(itemView);
    bool next = false;
    // A swipe that the card takes for a drag it gives back is tried again.
    for (int i = 0; i < 3 && !next; ++i) {
        run.swipe(CardMiddle + QPointF(350, 0), CardMiddle - QPointF(350, 0));
        next = run.waitFor([&] { return run.eventCount(itemView) > views; }, 5000);
    }
    ASSERT_TRUE(next) << "the swipe showed no next card";
    ASSERT_TRUE(still(QStringLiteral("next card"), [](const QImage&) { return true; }));

    const QString infoOpen = QStringLiteral("parvel item_info_open");
    const int infos = run.eventCount(infoOpen);
    run.tap(DetailsButton);
    ASSERT_TRUE(run.waitFor([&] { return run.eventCount(infoOpen) > infos; })) << "the details did not open";
    ASSERT_TRUE(still(QStringLiteral("details"), [](const QImage&) { return true; }));

    for (int i = 0; i < 4 && run.screenViews().last() != QLatin1String("Home"); ++i) {
        before = int(run.screenViews().size());
        run.key(QStringLiteral("Escape"));
        newScreen(before, nullptr, 5000);
    }
    EXPECT_EQ(run.screenViews().last(), QStringLiteral("Home"));
    EXPECT_TRUE(still(QStringLiteral("home again"), [&](const QImage& s) { return homeDrawn(s); }));
}

// A sign-up from the sign-in screen and a sign-in with a wrong password: each alert shows its OK,
// found by its pixels, and a tap on it closes the alert.
TEST_P(WindowRoad, SignUpAndWrongPassword)
{
    ASSERT_TRUE(seen(QStringLiteral("home"), [&](const QImage& s) { return homeDrawn(s); }));
    ASSERT_TRUE(fromMenu(MenuLogin, QStringLiteral("Login")));
    ASSERT_TRUE(sendLoginForm(QStringLiteral("new.person@example.test"), QStringLiteral("New Person"),
        QStringLiteral("secret123")));
    ASSERT_TRUE(closeAlert(QStringLiteral("sign-up alert"))) << "the alert after a sign-up is cut, with no OK to tap";
    run.snap(QStringLiteral("alert closed"));
    ASSERT_TRUE(
        sendLoginForm(QStringLiteral("asha@example.test"), QStringLiteral("Asha"), QStringLiteral("not-her-password")));
    ASSERT_TRUE(closeAlert(QStringLiteral("wrong password alert")))
        << "the wrong-password alert is cut, with no OK to tap";
    run.snap(QStringLiteral("alert closed"));
}

// Signed in, an item liked; opened again from the wish list, it shows "Liked".
TEST_P(WindowRoad, LikeThenWishList)
{
    ASSERT_TRUE(seen(QStringLiteral("home"), [&](const QImage& s) { return homeDrawn(s); }));
    ASSERT_TRUE(fromMenu(MenuLogin, QStringLiteral("Login")));
    ASSERT_TRUE(sendLoginForm(QStringLiteral("asha@example.test"), QStringLiteral("Asha"), QStringLiteral("secret1")));
    ASSERT_TRUE(closeAlert(QStringLiteral("signed in"))) << "the sign-in alert shows no OK";
    // The sign-in leads back to where it came from, the home page; else the menu leads there.
    if (!run.waitFor([&] { return run.screenViews().last() == QLatin1String("Home"); }, 5000)) {
        ASSERT_TRUE(fromMenu(MenuHome, QStringLiteral("Home")));
    }
    ASSERT_TRUE(still(QStringLiteral("home"), [&](const QImage& s) { return homeDrawn(s); }));

    int before = int(run.screenViews().size());
    run.tap(NewArrivalR04);
    QString id;
    ASSERT_TRUE(newScreen(before, &id));
    ASSERT_EQ(id, QStringLiteral("SpecificItem R04"));
    ASSERT_TRUE(still(id, [](const QImage&) { return true; }));
    // Shown liked already, a tap takes the like back first.
    const QString like = QStringLiteral("/api/item/R04/like");
    const auto likes = [&] { return run.requestCount(QStringLiteral("POST"), like); };
    const auto unlikes = [&] { return run.requestCount(QStringLiteral("DELETE"), like); };
    run.tap(LikeButton);
    ASSERT_TRUE(run.waitFor([&] { return likes() + unlikes() == 1; }));
    if (unlikes() == 1) {
        ASSERT_TRUE(still(QStringLiteral("like taken back"), [](const QImage&) { return true; }));
        run.tap(LikeButton);
        ASSERT_TRUE(run.waitFor([&] { return likes() == 1; }));
    }
    EXPECT_TRUE(seen(QStringLiteral("liked"), [&](const QImage& s) { return run.tealShare(s, LikedPill) > 0.5; }));

    before = int(run.screenViews().size());
    run.tap(WishListButton);
    ASSERT_TRUE(newScreen(before, &id));
    ASSERT_EQ(id, QStringLiteral("Wishlist"));
    ASSERT_TRUE(still(id, [](const QImage&) { return true; }));
    before = int(run.screenViews().size());
    run.tap(FirstWishListRow);
    ASSERT_TRUE(newScreen(before, &id));
    const int likesBefore = run.requestCount(QStringLiteral("POST"), QStringLiteral("/like"));
    const bool liked = still(id, [&](const QImage& s) { return run.tealShare(s, WishListItemLike) > 0.08; }, 8000);
    EXPECT_EQ(run.requestCount(QStringLiteral("POST"), QStringLiteral("/like")), likesBefore);
    EXPECT_TRUE(liked) << "an item opened from the wish list shows \"Like\" although it is liked";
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
    EXPECT_TRUE(still(id, [&](const QImage& s) { return run.tealShare(s, A17Discount) > 0.15; }))
        << "the item's discount is drawn where the stage puts it";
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
