#include "support/ShellFixture.h"

#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IUserRestService.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetPictureStrip.h"
#include "dravik/view/components/newsScreen/NewsPicRenderer.h"
#include "dravik/view/components/newsScreen/NewsScreen.h"
#include "dravik/view/components/wishlist/WishListItemRenderer.h"
#include "dravik/view/components/wishlist/WishListScreen.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {

// The home page and the wish list inside the real shell, against the stand-in.
class HomeInShell : public ShellFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void openHome(const QString& variant, const QString& device = QStringLiteral("androidphone"))
    {
        ASSERT_TRUE(standin.setHomePageVariant(variant));
        start(device);
        record({ "USER_HOMEPAGE_UPDATE", "USER_DATA_LIKES_LOAD_COMPLETE", "LOGIN_SUCCEEDED", "REGISTRATION_FAILED",
            "CONFIRMATION_SENT", "SHOW" });
        get<IUserRestService>()->loadHomePage();
        ASSERT_TRUE(standinWaitUntil([&] { return count("USER_HOMEPAGE_UPDATE") > 0; }, 15000));
        seconds(1); // the home screen's slide in
        ASSERT_TRUE(home());
    }
    std::shared_ptr<HomeScreen> home() const { return activeScreen<HomeScreen>(); }
    template <class Widget> std::shared_ptr<Widget> widget(const QString& type) const
    {
        for (const auto& w : home()->widgets())
            if (w->getData()->type() == type)
                if (auto found = std::dynamic_pointer_cast<Widget>(w))
                    return found;
        return nullptr;
    }
    QString device() const { return QString::fromLatin1(GetParam()); }
    // A liked item whose pictures the shop does not have.
    ItemVOPtr likedWithoutPicture(const QString& id) const
    {
        QJsonObject pictures;
        for (const char* size : { "100", "240", "480", "original" })
            pictures[size] = standin.origin() + "/img/missing/" + id + "/" + size + ".jpg";
        return std::make_shared<ItemVO>(QJsonObject { { "id", id }, { "title", "Ring" },
            { "description", "A ring whose picture went astray" }, { "price", 4000 }, { "discount", 0 },
            { "enabled", "1" }, { "pictures", pictures } });
    }
    // Signed in on the home page, with these likes known, then the wish list once it has
    // reloaded the likes.
    std::shared_ptr<WishListScreen> openWishList(const ItemVOList& liked)
    {
        openHome("default", device());
        flox()->init();
        dispatch(std::make_shared<EmailSubmitEvent>(
            EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, "asha@example.test", "secret1", "Asha"));
        EXPECT_TRUE(standinWaitUntil([&] { return count("LOGIN_SUCCEEDED") > 0; }, 15000));
        frames(2);
        dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
        seconds(0.5);
        user->setLikes(std::make_shared<ItemVOList>(liked));
        const int loads = count("USER_DATA_LIKES_LOAD_COMPLETE");
        show("Wishlist");
        auto screen = activeScreen<WishListScreen>();
        if (screen) {
            EXPECT_TRUE(standinWaitUntil([&] { return count("USER_DATA_LIKES_LOAD_COMPLETE") > loads; }, 15000));
        }
        return screen;
    }
};

// The strip's nudge never carries it past its end: a short strip stays where it is, a long one
// goes a quarter of its width in, and neither ever stands outside its scroll range.
class CategoriesNudge : public HomeInShell {
protected:
    void nudge(const QString& variant, bool fits)
    {
        openHome(variant, device());
        auto categories = widget<HomeScreenWidgetCategories>("categories");
        ASSERT_TRUE(categories);
        const auto& strip = categories->strip();
        double furthest = 0;
        for (int i = 0; i < 90; ++i) {
            frames(1);
            furthest = std::max(furthest, strip->horizontalScrollPosition());
        }
        const double end = strip->maxHorizontalScrollPosition();
        EXPECT_LE(furthest, end + 0.5);
        EXPECT_NEAR(strip->horizontalScrollPosition(), fits ? 0 : std::min(end, strip->width() / 4), 0.5);
        // Moved to its far end, it rests there.
        strip->setHorizontalScrollPosition(end);
        frames(2);
        EXPECT_NEAR(strip->horizontalScrollPosition(), end, 0.5);
        // The tiles' pictures, for the picture of the page.
        standinWaitUntil(
            [&] {
                frames(1);
                for (const auto& r : strip->activeRenderers())
                    if (std::dynamic_pointer_cast<HomeScreenWidgetCategoryRenderer>(r)->isLoading())
                        return false;
                return true;
            },
            10000);
        frames(2);
    }
};

TEST_P(CategoriesNudge, AStripThatFitsTheScreenStaysPut)
{
    nudge("empty-cats", true);
    save(QStringLiteral("home_categories_short_%1").arg(device()));
}

TEST_P(CategoriesNudge, ALongStripGoesAQuarterInAndRestsAtItsEnd)
{
    nudge("default", false);
    save(QStringLiteral("home_categories_end_%1").arg(device()));
}

INSTANTIATE_TEST_SUITE_P(Devices, CategoriesNudge, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return std::string(info.param); });

// A picture entry without a key the app knows and without "original" has no address: the home
// page's strip and the news screen show the empty page at once, with no spinner.
class HomePictures : public ShellFixture {};

TEST_F(HomePictures, APictureEntryWithoutAnAddressShowsNoSpinner)
{
    ASSERT_TRUE(standin.setHomePageVariant("lenient"));
    start();
    record({ "USER_HOMEPAGE_UPDATE", "SHOW" });
    get<IUserRestService>()->loadHomePage();
    ASSERT_TRUE(standinWaitUntil([&] { return count("USER_HOMEPAGE_UPDATE") > 0; }, 15000));
    seconds(1); // the home screen's slide in
    auto home = activeScreen<HomeScreen>();
    ASSERT_TRUE(home);
    std::shared_ptr<HomeScreenWidgetPictureStrip> news;
    for (const auto& w : home->widgets())
        if (w->getData()->type() == "news")
            news = std::dynamic_pointer_cast<HomeScreenWidgetPictureStrip>(w);
    ASSERT_TRUE(news);
    home->setVerticalScrollPosition(std::min(home->maxVerticalScrollPosition(), news->y()));
    frames(2);
    const auto pages = news->strip()->activeRenderers();
    ASSERT_FALSE(pages.empty());
    for (const auto& r : pages)
        EXPECT_FALSE(std::dynamic_pointer_cast<HomeScreenWidgetPictureRenderer>(r)->hasSpinner());

    save("home_news_without_address");
    tap(*pages.front());
    seconds(0.6);
    auto screen = activeScreen<NewsScreen>();
    ASSERT_TRUE(screen) << "the news opens";
    frames(2);
    const auto shown = screen->strip()->activeRenderers();
    ASSERT_FALSE(shown.empty());
    for (const auto& r : shown)
        EXPECT_FALSE(std::dynamic_pointer_cast<NewsPicRenderer>(r)->hasSpinner());
}

// A liked item whose picture the shop cannot give: its row still fades in, with its text, its
// "Buy now" and an empty box where the picture would be.
TEST_P(HomeInShell, AWishListRowWhosePictureFailsShowsItsText)
{
    auto screen = openWishList({ likedWithoutPicture("R13") });
    ASSERT_TRUE(screen);
    std::shared_ptr<WishListItemRenderer> row;
    const auto rowOf = [&] {
        for (const auto& r : screen->list()->activeRenderers())
            if (auto candidate = std::dynamic_pointer_cast<WishListItemRenderer>(r); candidate && candidate->item()->id() == "R13")
                return candidate;
        return std::shared_ptr<WishListItemRenderer>();
    };
    // Until the row has faded in after its picture failed (or the wait ends: the fault).
    standinWaitUntil(
        [&] {
            frames(1);
            row = rowOf();
            return row && !standin.requestsTo("/img/missing/R13/").isEmpty() && row->rightPart()->alpha() == 1;
        },
        8000);
    ASSERT_TRUE(row);
    ASSERT_FALSE(standin.requestsTo("/img/missing/R13/").isEmpty());
    EXPECT_FALSE(row->picture()->isLoaded());
    EXPECT_DOUBLE_EQ(row->leftPart()->alpha(), 1);
    EXPECT_DOUBLE_EQ(row->rightPart()->alpha(), 1) << "the row never fades in";
    // The text stands right of an empty square box, not over the picture's place.
    const QRectF box = row->leftPart()->getBounds(nullptr);
    EXPECT_NEAR(box.width(), row->height() - 4, 1);
    EXPECT_GE(row->rightPart()->getBounds(nullptr).left(), box.right());
    save(QStringLiteral("wishlist_failed_picture_%1").arg(device()));
}

// A row opens its item only when the touch ends over its picture and no scroll took it: a drag
// that scrolls the list and comes back over the picture opens nothing; a tap does.
TEST_P(HomeInShell, AWishListPictureOpensItsItemOnlyOnATap)
{
    ItemVOList liked;
    for (const QString id : { "A17", "42", "R03", "R04", "R05", "R06", "R07", "R11" }) {
        QJsonObject pictures;
        for (const char* size : { "100", "240", "480", "original" })
            pictures[size] = standin.origin() + "/img/items/" + id + "/" + size + ".jpg";
        liked << std::make_shared<ItemVO>(QJsonObject { { "id", id }, { "title", "Ring" }, { "price", 4000 },
            { "discount", 0 }, { "enabled", "1" }, { "pictures", pictures } });
    }
    auto screen = openWishList(liked);
    ASSERT_TRUE(screen);
    standinWaitUntil(
        [&] {
            frames(1);
            const auto rows = screen->list()->activeRenderers();
            return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const auto& r) {
                return std::dynamic_pointer_cast<WishListItemRenderer>(r)->picture()->isLoaded();
            });
        },
        15000);
    seconds(0.6);
    ASSERT_GT(screen->list()->maxVerticalScrollPosition(), 0) << "the list scrolls";
    std::shared_ptr<WishListItemRenderer> first;
    for (const auto& r : screen->list()->activeRenderers())
        if (auto row = std::dynamic_pointer_cast<WishListItemRenderer>(r); row && row->index() == 0)
            first = row;
    ASSERT_TRUE(first);
    const QPointF on = first->picture()->getBounds(nullptr).center();
    const int shows = count("SHOW");
    touch->began(0, on);
    for (double dy : { 40.0, 120.0, 200.0, 120.0, 40.0, 0.0 }) {
        touch->moved(0, on - QPointF(0, dy));
        frames(1);
    }
    touch->ended(0, on);
    seconds(1);
    EXPECT_EQ(count("SHOW"), shows) << "a drag opened the item";
    screen->list()->setVerticalScrollPosition(0);
    frames(2);
    tap(first->picture()->getBounds(nullptr).center());
    EXPECT_EQ(count("SHOW"), shows + 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeInShell, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return std::string(info.param); });

} // namespace
