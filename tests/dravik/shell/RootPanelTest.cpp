/*
 * Exercises the root panel, which turns show requests into screen changes and owns the header, the
 * side menu, the filter band and the opening fade. Requests travel as events; the tests then read
 * the navigator for the screen, the navigation model for the current name and flags, and the
 * history for what the back key can return to. Timing matters throughout, because slides and fades
 * are checked both midway and after their end. Where events are recorded, recording starts after
 * the preparation, so the counts cover only the step under test.
 */
#include "support/ShellFixture.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/PushNotificationEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/view/components/sidemenu/SideMenu.h"

#include "platform/runtime/RuntimeEvent.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

// One show request and its expected traces. An empty title or itemId means the request goes out
// without it.
struct ShowCase {
    const char* name;
    QString id;
    QString title;
    QString itemId;
    QString screenView;
    QString currentScreenName;
    // +1: the new screen comes in from the right edge, -1: from the left, 0: no screen changes.
    int from;
};

class ShowRequests : public ShellFixture, public ::testing::WithParamInterface<ShowCase> {};

// Sends the request from a home screen that is already up and checks what was counted, which way
// the new screen slides in, and what model and history hold afterwards.
TEST_P(ShowRequests, CountedRecordedAndPushedWithTheirSlide)
{
    const ShowCase c = GetParam();
    start();
    auto nav = get<NavigationAndScreensModel>();
    auto history = get<ScreenHistoryModel>();
    // The launch's first request, for the root screen already up, keeps it rather than building
    // another home screen.
    const auto root = panel->navigator()->activeScreen();
    dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN));
    frames(1);
    ASSERT_EQ(panel->navigator()->activeScreen(), root);
    EXPECT_EQ(panel->navigator()->historyLength(), 0);
    // Set by hand so that the outcome is visible: a request that changes the screen must clear it,
    // one that does not must leave it alone.
    nav->isItemInfo = true;
    const auto before = panel->navigator()->activeScreen();
    const int entriesBefore = int(history->history().size());

    auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, c.id, c.title);
    // The item is attached only when the row names one; its id then ends the counted screen view.
    if (!c.itemId.isEmpty()) {
        request->itemVO = std::make_shared<ItemVO>(QJsonObject { { "id", c.itemId }, { "title", "Ring" } });
    }
    dispatch(request);
    // Six frames are enough to start the slide but not to finish it, which the check of the
    // direction relies on.
    frames(6);

    EXPECT_EQ(screenViews().last(), c.screenView);
    const auto after = panel->navigator()->activeScreen();
    // An id that names no screen is still counted as a view, but the screen, the current name, the
    // flag and the history must all stay as they were.
    if (c.from == 0) {
        EXPECT_EQ(after, before) << "the screen shown stays";
        EXPECT_EQ(nav->currentScreenName, ScreensNames::HOME_SCREEN);
        EXPECT_TRUE(nav->isItemInfo) << "nothing else is touched";
        EXPECT_EQ(int(history->history().size()), entriesBefore);
        return;
    }
    ASSERT_NE(after, before) << "a new instance is pushed";
    // The sign of x midway tells the side: a screen right of its resting place came from the right
    // edge.
    EXPECT_EQ(after->x() > 0 ? 1 : -1, c.from) << "mid-slide at x " << after->x();
    EXPECT_FALSE(nav->isItemInfo);
    EXPECT_EQ(nav->currentScreenName, c.currentScreenName);
    ASSERT_FALSE(history->history().isEmpty());
    // The history holds its newest entry first, so the request just made is at the front.
    EXPECT_EQ(history->history().first()->screenId(), c.id);
    EXPECT_EQ(history->history().first()->screenTitle(), c.title);
    // By now the slide is over and the screen rests at 0.
    seconds(0.5);
    EXPECT_EQ(panel->navigator()->activeScreen()->x(), 0);
}

// The counted view joins id and title with a space, so an untitled Home gives "Home " with the
// space kept. An item adds another space and its id: SpecificItem without a title and with item 42
// gives "SpecificItem  42" with two. The current name is the title if there is one, else the id.
// The Home row also shows that a second request for Home pushes a new instance, while the launch's
// first one does not.
INSTANTIATE_TEST_SUITE_P(Shell, ShowRequests,
    ::testing::Values(ShowCase { "HomeUntitled", "Home", "", "", "Home ", "Home", +1 },
        ShowCase { "CategoryTitled", "Category", "Rings", "", "Category Rings", "Rings", +1 },
        ShowCase { "FilterResults", "Category", "Filter", "", "Category Filter", "Filter", +1 },
        ShowCase { "SpecificItemUntitledWithItem", "SpecificItem", "", "42", "SpecificItem  42", "SpecificItem", +1 },
        ShowCase { "WishlistSingleItemTitled", "WishlistSingleItem", "Ring", "A17", "WishlistSingleItem Ring A17", "Ring", +1 },
        ShowCase { "FaqFromTheLeft", "FAQ", "", "", "FAQ ", "FAQ", -1 },
        ShowCase { "NewsFromTheLeft", "News", "", "", "News ", "News", -1 },
        ShowCase { "PayOnDelivery", "Pay On Delivery", "", "", "Pay On Delivery ", "Pay On Delivery", +1 },
        ShowCase { "LogoutNamesNoScreen", "Logout", "", "", "Logout ", "", 0 },
        ShowCase { "InviteNamesNoScreen", "Invite", "", "", "Invite ", "", 0 },
        ShowCase { "DialScreenNamesNoScreen", "Dial_screen", "", "", "Dial_screen ", "", 0 },
        ShowCase { "UnknownIdFromALink", "Lookbook", "Spring", "", "Lookbook Spring", "", 0 }),
    [](const auto& info) { return std::string(info.param.name); });

class RootPanelTest : public ShellFixture {};

// Follows the panel from hidden to fully opaque and then checks that a later offline alert does
// not start the fade over.
TEST_F(RootPanelTest, StaysHiddenUntilHideSplashThenFadesInOverTwoSeconds)
{
    // With true the app starts with its panel still hidden, so the test can send the event that
    // reveals it.
    start("androidphone", true);
    show("Home");
    EXPECT_FALSE(panel->visible()) << "no screen shows before the first one is ready";
    dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::HIDE_SPLASH));
    frames(1);
    EXPECT_TRUE(panel->visible());
    // The panel turns visible at once but almost transparent; the fade does the rest.
    EXPECT_LT(panel->alpha(), 0.05);
    seconds(1);
    // The bounds midway are wide, so the test does not depend on the exact curve of the fade.
    EXPECT_GT(panel->alpha(), 0.2);
    EXPECT_LT(panel->alpha(), 0.95) << "still fading after one second";
    // Together with the first second this passes the two-second mark, so the fade must have ended.
    seconds(1.05);
    EXPECT_DOUBLE_EQ(panel->alpha(), 1);

    // The offline alert later does not fade the whole interface in again.
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE));
    // One frame is enough: a fade started again would show an alpha near 0 here.
    frames(1);
    EXPECT_DOUBLE_EQ(panel->alpha(), 1);
}

// No hide-splash event is sent here. The offline alert alone has to reveal the panel, or the user
// would be left without any message.
TEST_F(RootPanelTest, OfflineBeforeTheFirstScreenRevealsThePanel)
{
    start("androidphone", true);
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE));
    seconds(2.1);
    EXPECT_TRUE(panel->visible());
    EXPECT_DOUBLE_EQ(panel->alpha(), 1);
}

TEST_F(RootPanelTest, AFilteredRequestShowsTheBandAndTheNextOneCollapsesIt)
{
    start();
    auto filtered = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, "Filter");
    filtered->showFilterHeader = true;
    // An empty filter will do, as the test is about the band and not about what was filtered.
    filtered->filterVO = std::make_shared<FilterVO>();
    dispatch(filtered);
    seconds(0.3);
    EXPECT_DOUBLE_EQ(panel->filterHeader()->scaleY(), 1);
    EXPECT_DOUBLE_EQ(panel->filterHeader()->alpha(), 1);
    const QRectF band = panel->filterHeader()->getBounds(nullptr);
    // The header, the band and the screens must join without gaps: the band starts where the
    // header ends and the navigator where the band ends, each within a pixel.
    EXPECT_NEAR(band.top(), panel->header->getBounds(nullptr).bottom(), 1);
    EXPECT_NEAR(panel->navigator()->getBounds(nullptr).top(), band.bottom(), 1) << "screens start below the band";
    save("shell_filter_band_android");

    // Starts after the filtered request, so the one SHOW counted below can come only from the
    // clear button.
    record({ "SHOW" });
    tap(*panel->filterClearButton);
    ASSERT_EQ(count("SHOW"), 1) << "the clear button asks for the home screen";
    EXPECT_EQ(std::dynamic_pointer_cast<ShowScreenEvent>(events.last())->screenId(), "Home");
    seconds(0.15);
    // Still above 0 after 0.15 s and at 0 after 0.35 s in all: the band shrinks over time instead
    // of vanishing at once.
    EXPECT_GT(panel->filterHeader()->scaleY(), 0);
    seconds(0.2);
    EXPECT_DOUBLE_EQ(panel->filterHeader()->scaleY(), 0);
}

// Taps the header's buttons in turn. Opening and closing the menu must raise neither of the
// recorded events, since the list is compared as a whole.
TEST_F(RootPanelTest, TheHeaderButtonsOpenTheMenuTheWishListAndTheFilter)
{
    start();
    record({ "SHOW", "show_popup" });
    tap(*panel->header->menuButton());
    EXPECT_TRUE(panel->sideMenu->isOpened());
    tap(*panel->header->logo());
    EXPECT_FALSE(panel->sideMenu->isOpened()) << "the logo toggles the menu too";
    // Gives the menu time to finish closing before the picture is taken and the next buttons are
    // tapped.
    seconds(0.6);
    save("shell_header_buttons_android");
    tap(*panel->header->wishlistButton());
    tap(*panel->header->filterButton());
    ASSERT_EQ(eventTypes(), QStringList({ "SHOW", "show_popup" }));
    EXPECT_EQ(std::dynamic_pointer_cast<ShowScreenEvent>(events[0])->screenId(), "Wishlist");
    EXPECT_EQ(std::dynamic_pointer_cast<PopupEvent>(events[1])->popupType, "Filter_popup");
}

TEST_F(RootPanelTest, OnlyTheBackKeyRaisesBackPressedAndLosesItsDefault)
{
    start();
    record({ "BACK_PRESSED" });
    // The result tells whether the app took the key over: true for back, whose platform default is
    // suppressed, and false for keys left to the platform.
    EXPECT_TRUE(runtime->dispatchKey(Qt::Key_Back));
    EXPECT_EQ(count("BACK_PRESSED"), 1);
    EXPECT_FALSE(runtime->dispatchKey(Qt::Key_VolumeUp)) << "other keys keep their default";
    EXPECT_FALSE(runtime->dispatchKey(Qt::Key_Menu));
    EXPECT_EQ(count("BACK_PRESSED"), 1);
}

// Shows an item from a push notification, which changes the screen without a show request, and
// then goes back, which does raise one.
TEST_F(RootPanelTest, APushedItemShowsTheSingleItemAndTheBackKeyReturns)
{
    start();
    show("Category", "Rings");
    auto nav = get<NavigationAndScreensModel>();
    nav->isItemInfo = true;
    record({ "SHOW" });
    const auto before = panel->navigator()->activeScreen();
    dispatch(std::make_shared<PushNotificationEvent>(PushNotificationEvent::PUSH_NOTIFICATION_SHOW_ITEM));
    seconds(0.5);
    EXPECT_NE(panel->navigator()->activeScreen(), before);
    // The bare id without trailing spaces sets this view apart from a show request's, which would
    // add a separator for the missing title.
    EXPECT_EQ(screenViews().last(), "SpecificItem");
    EXPECT_FALSE(nav->isItemInfo);
    EXPECT_EQ(nav->currentScreenName, "SpecificItem");
    EXPECT_EQ(count("SHOW"), 0) << "no request: header and menu stay as they were";
    // The header keeps the title of the category underneath, as nothing asked it to change.
    EXPECT_EQ(panel->header->titleLabel()->text(), "Rings");

    EXPECT_TRUE(runtime->dispatchKey(Qt::Key_Back));
    seconds(0.5);
    // The back key sends a show request for the screen left behind, with its id and title, so the
    // category returns under its own name.
    ASSERT_EQ(count("SHOW"), 1);
    const auto back = std::dynamic_pointer_cast<ShowScreenEvent>(events.last());
    EXPECT_EQ(back->screenId(), "Category");
    EXPECT_EQ(back->screenTitle(), "Rings");
    EXPECT_EQ(nav->currentScreenName, "Rings");
}

// The app vetoes an exit that comes from outside: the request returns false and the exit handler
// is not run.
TEST_F(RootPanelTest, TheExitingNotificationIsCancelled)
{
    start();
    int exits = 0;
    runtime->setExitHandler([&](int) { ++exits; });
    EXPECT_FALSE(runtime->requestExit());
    EXPECT_EQ(exits, 0);
}

} // namespace
