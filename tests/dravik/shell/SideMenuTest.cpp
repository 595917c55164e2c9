/*
 * Drives the side menu through the whole shell: the header's button opens it, a tap on a row, on
 * the profile block or on the strip beside it can close it, and the recorded events show what was
 * asked for. The fixture's helpers build on one another: loadCategories() fills the inventory
 * model, open() taps the button and waits out the slide, and tapRow() finds a row's renderer by
 * its index. Row numbers count from 0 and shift once the categories are loaded. Tests move the
 * animations on with frames() and seconds(), so a check between two such calls can see the menu in
 * mid-slide.
 */
#include "support/ShellFixture.h"
#include "support/OffscreenStage.h"

#include <algorithm>

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/SideMenuEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/sidemenu/SideMenu.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

class SideMenuTest : public ShellFixture {
protected:
    SideMenu& menu() { return *panel->sideMenu; }
    QStringList titles()
    {
        QStringList out;
        for (const auto& row : menu().rows())
            out << row.value("title").toString();
        return out;
    }
    // Fills the model with four categories, of which three get rows. With Home in front and FAQ
    // and the sign-in row behind, All items is row 1, Rings row 2 and Earrings row 3, which is why
    // later tests tap or expect row 2.
    void loadCategories()
    {
        rings = CategoryVO::fromParams("c1", "Rings");
        auto list = std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("All items", "All items"),
            CategoryVO::fromParams("-1", "Hidden"), rings, CategoryVO::fromParams("c2", "Earrings") });
        get<InventoryModel>()->setCategories(list);
        frames(1);
    }
    // A real e-mail sign-in against the stand-in; its alert is closed again.
    void signIn()
    {
        record({ "LOGIN_SUCCEEDED" });
        flox()->init();
        flox()->registerUserWithEmail("asha@example.test", "secret1", true, "Asha");
        ASSERT_TRUE(standinWaitUntil([&] { return count("LOGIN_SUCCEEDED") >= 1; }, 10000));
        // Drops the sign-in's own events, so that a test's later counts begin at zero.
        events.clear();
        dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
        frames(1);
    }
    // Opens a closed menu by way of the header button. The extra half second lets the slide
    // finish, so the rows stand still where tap() aims.
    void open()
    {
        tap(*panel->header->menuButton());
        seconds(SideMenu::SLIDE_TIME + 0.5);
    }
    // The row renderer showing that row.
    display::DisplayObjectPtr rowAt(int index)
    {
        // Looks among the active renderers, so a row without one at the moment gives null;
        // tapRow() turns that into a failed assertion, labelColour() into colour 0.
        for (const auto& r : menu().list()->activeRenderers())
            if (auto* ir = dynamic_cast<ui::IListItemRenderer*>(r.get()); ir && ir->index() == index)
                return r;
        return nullptr;
    }
    void tapRow(int index)
    {
        auto row = rowAt(index);
        ASSERT_TRUE(row) << index;
        tap(*row);
    }
    // The record behind the Rings row, kept so that a test can check that this same object, not an
    // equal copy, goes into the request. Empty until loadCategories() runs.
    CategoryVOPtr rings;
};

TEST_F(SideMenuTest, RowsBeforeAndAfterTheCategoriesAndWhenSignedIn)
{
    start();
    EXPECT_EQ(titles(), QStringList({ "Home", "FAQ", "Login" }));
    loadCategories();
    EXPECT_EQ(titles(), QStringList({ "Home", "All items", "Rings", "Earrings", "FAQ", "Login" }))
        << "a category with id -1 gets no row";
    open();
    EXPECT_EQ(menu().selectedRow(), 0) << "Home is the current screen";
    save("shell_side_menu_signed_out_android");
    signIn();
    EXPECT_EQ(titles().last(), "Logout");
    save("shell_side_menu_signed_in_android");
}

// The rows' titles grow in as the menu opens and shrink as it closes; drawn cheaply at each new
// size, they show what they show at rest at that size, but for small differences in their edges.
TEST_F(SideMenuTest, TheTitlesGrowingAndShrinkingShowWhatTheyShowAtRest)
{
    start("androidphone");
    loadCategories();
    const auto compare = [&](const QString& name) {
        // The moving picture is copied before render() is called, so the comparison keeps the
        // frame as the animation drew it.
        const QImage moving = picture;
        const QImage still = render();
        save(name + QStringLiteral("_still"));
        test::savePicture(moving, name + QStringLiteral("_moving"));
        // Clips the list to the picture, since pixelColor() has no valid answer outside it; while
        // the menu slides, part of the list can lie beyond the left edge.
        const QRect rows = menu().list()->getBounds(nullptr).toAlignedRect() & moving.rect();
        double sum = 0;
        int far = 0;
        int count = 0;
        for (int y = rows.top(); y <= rows.bottom(); y += 2)
            for (int x = rows.left(); x <= rows.right(); x += 2, ++count) {
                const QColor a = moving.pixelColor(x, y);
                const QColor b = still.pixelColor(x, y);
                // A sample differs by as much as its most different channel: (200, 100, 50)
                // against (190, 170, 50) gives 70, which also counts as far.
                const int d = std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
                sum += d;
                far += d > 64 ? 1 : 0;
            }
        // Guards the divisions below and keeps a list that is nearly off the picture from passing
        // on hardly a sample.
        ASSERT_GT(count, 100) << name.toStdString();
        EXPECT_LT(sum / count, 2.0) << name.toStdString();
        // Of 10,000 samples at most 49 may be far off; the mean alone could hide a few wrong
        // letters.
        EXPECT_LT(double(far) / count, 0.005) << name.toStdString();
    };
    tap(*panel->header->menuButton());
    // The titles start growing a sixth of a second in, one after another.
    frames(12);
    for (int i = 0; i < 3; ++i) {
        frames(4);
        compare(QStringLiteral("shell_side_menu_opening_%1").arg(i));
    }
    seconds(SideMenu::SLIDE_TIME + 0.5);
    menu().hide();
    frames(6);
    compare(QStringLiteral("shell_side_menu_closing"));
}

TEST_F(SideMenuTest, TheOpenMenuOnAnIPhone)
{
    start("iphone4");
    loadCategories();
    signIn();
    open();
    save("shell_side_menu_signed_in_iphone4");
    EXPECT_TRUE(menu().isOpened());
    EXPECT_EQ(menu().x(), 0);
    EXPECT_EQ(panel->header->menuButton()->styleNameList().contains(RootHeader::MENU_BACK_BUTTON_STYLE_NAME), true)
        << "on iOS the open menu turns the menu button into a back button";
    tap(QPointF(profile.screenWidth - 10, profile.screenHeight / 2.0));
    seconds(0.6);
    EXPECT_TRUE(panel->header->menuButton()->styleNameList().contains(RootHeader::MENU_BUTTON_STYLE_NAME));
}

TEST_F(SideMenuTest, ACategoryRowAsksForItsItemsAndStaysSelected)
{
    start();
    loadCategories();
    open();
    record({ "SHOW" });
    tapRow(2);
    ASSERT_EQ(count("SHOW"), 1);
    auto request = std::dynamic_pointer_cast<ShowScreenEvent>(events.last());
    EXPECT_EQ(request->screenId(), "Category");
    EXPECT_EQ(request->screenTitle(), "Rings");
    ASSERT_TRUE(request->filterVO && request->filterVO->categories);
    ASSERT_EQ(request->filterVO->categories->size(), 1);
    EXPECT_EQ(request->filterVO->categories->first(), rings) << "the very record of the row";
    EXPECT_FALSE(request->filterVO->price);
    // The menu already counts as closed here, with no wait for the slide out: the choice itself
    // closes it.
    EXPECT_FALSE(menu().isOpened());
    EXPECT_EQ(menu().selectedRow(), 2);
}

// The colour a row's label is drawn in.
quint32 labelColour(const display::DisplayObjectPtr& row)
{
    auto* button = dynamic_cast<ui::Button*>(row.get());
    return button && button->labelTextRenderer() ? button->labelTextRenderer()->elementFormat().color : 0;
}

// The selection changes while the rows' labels shrink away with the closing menu; the reopened
// menu must still draw the chosen row, and only it, in the selected colour.
TEST_F(SideMenuTest, TheReopenedMenuShowsTheChosenCategoryAsSelected)
{
    start("iphone4");
    loadCategories();
    open();
    EXPECT_EQ(labelColour(rowAt(0)), DravikTheme::COLOR_TURQUOISE) << "Home is the current screen";
    tapRow(2);
    seconds(1);
    open();
    save("shell_side_menu_category_selected_iphone4");
    ASSERT_EQ(menu().selectedRow(), 2);
    for (int i = 0; i < int(titles().size()); ++i) {
        // Row 2 is Rings; Home, selected at first, must have gone back to white.
        const quint32 wanted = i == 2 ? DravikTheme::COLOR_TURQUOISE : DravikTheme::COLOR_WHITE;
        EXPECT_EQ(labelColour(rowAt(i)), wanted) << "row " << titles().value(i).toStdString();
    }
}

// One system row to tap and what it must send. The screen is empty where the event is no
// ShowScreenEvent, as for Logout. The name becomes the end of the test's name, so it must be
// unique and hold no spaces or punctuation.
struct ChoiceCase {
    const char* name;
    QString row;
    QString event;
    QString screen;
};

class MenuChoices : public SideMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MenuChoices, EachSystemRowSendsItsRequestAndTheMenuCloses)
{
    const ChoiceCase c = GetParam();
    start();
    // The last row reads Logout for a signed-in user, so that case signs in first; the Login case
    // needs the signed-out menu.
    if (c.row == "Logout")
        signIn();
    // Ends on a screen that none of the tapped rows stands for, because the Home row sends nothing
    // while Home is the current screen.
    show("FAQ");
    show("Category", "Rings");
    open();
    record({ "SHOW", "LOGOUT_TRIGGERED" });
    tapRow(int(titles().indexOf(c.row)));
    ASSERT_EQ(eventTypes(), QStringList { c.event });
    if (!c.screen.isEmpty()) {
        auto request = std::dynamic_pointer_cast<ShowScreenEvent>(events.last());
        EXPECT_EQ(request->screenId(), c.screen);
        EXPECT_TRUE(request->screenTitle().isEmpty());
    }
    EXPECT_FALSE(menu().isOpened());
    if (c.row == "Logout") {
        EXPECT_EQ(titles().last(), "Login") << "the sign-out ran before the menu heard it";
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, MenuChoices,
    ::testing::Values(ChoiceCase { "Home", "Home", "SHOW", "Home" }, ChoiceCase { "Faq", "FAQ", "SHOW", "FAQ" },
        ChoiceCase { "Login", "Login", "SHOW", "Login" }, ChoiceCase { "Logout", "Logout", "LOGOUT_TRIGGERED", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the Home case of MenuChoices, the app is still on its first screen here, so the tapped
// row is already the current one.
TEST_F(SideMenuTest, HomeOnTheHomeScreenMakesNoChoiceAndTheMenuStaysOpen)
{
    start();
    open();
    record({ "SHOW" });
    tapRow(0);
    EXPECT_EQ(count("SHOW"), 0);
    EXPECT_TRUE(menu().isOpened());
}

TEST_F(SideMenuTest, TheFiltersCategorySelectsItsRowByIdEvenFromANewerList)
{
    start();
    loadCategories();
    auto filter = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Category", "Filter");
    dispatch(filter);
    frames(1);
    EXPECT_EQ(menu().selectedRow(), -1) << "no row is titled Filter";
    // An equal record from a newer list of categories.
    get<InventoryModel>()->setCurrentCategories(
        std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }));
    // The new list holds another object with id c1, so a match by pointer would fail; the id finds
    // Rings in row 2 once the items are announced as loaded.
    dispatch(std::make_shared<ItemsLoadedEvent>(ItemsLoadedEvent::ITEMS_LOADED));
    frames(1);
    EXPECT_EQ(menu().selectedRow(), 2);
}

TEST_F(SideMenuTest, OpeningAndClosingTimesAndATapOnTheStrip)
{
    start();
    auto nav = get<NavigationAndScreensModel>();
    // The mark that the slide is measured against. On a screen 480 wide, closed means an x of -479
    // or less.
    const double closedX = menu().x();
    EXPECT_LE(closedX, -profile.screenWidth + 1);
    tap(*panel->header->menuButton());
    EXPECT_TRUE(nav->isSideMenu) << "true as the slide starts";
    seconds(0.2);
    EXPECT_GT(menu().x(), closedX);
    EXPECT_LT(menu().x(), 0);
    seconds(0.25);
    EXPECT_EQ(menu().x(), 0);

    record({ "SHOW", "LOGOUT_TRIGGERED" });
    int changes = 0;
    menu().addEventListener(SideMenuEvent::CHANGE_VIEW, [&](const mvc::EventPtr&) { ++changes; });
    menu().show();
    EXPECT_EQ(changes, 0) << "show on an open menu raises nothing";
    tap(QPointF(profile.screenWidth - 10, profile.screenHeight / 2.0));
    EXPECT_FALSE(nav->isSideMenu) << "false as the slide starts";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(menu().x(), 0) << "the slide out waits 0.1 s";
    seconds(0.5 + 0.1);
    EXPECT_LE(menu().x(), -profile.screenWidth + 1);
    EXPECT_TRUE(events.isEmpty()) << "a tap on the strip asks for nothing";
}

TEST_F(SideMenuTest, HideDuringTheOpeningSlideStopsItAndSlidesOutAfterADelay)
{
    start();
    menu().show();
    seconds(0.1);
    const double midway = menu().x();
    menu().hide();
    // Still inside the 0.1 s that the slide out waits, so the menu must not have moved from where
    // hide() caught it.
    seconds(0.05);
    EXPECT_NEAR(menu().x(), midway, 1) << "stopped where it stood";
    seconds(0.6);
    EXPECT_LE(menu().x(), -profile.screenWidth + 1);
}

TEST_F(SideMenuTest, TheProfileBlockOpensTheWishList)
{
    start();
    open();
    record({ "SHOW" });
    tap(*menu().profile());
    ASSERT_EQ(count("SHOW"), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<ShowScreenEvent>(events.last())->screenId(), "Wishlist");
    seconds(0.6);
    EXPECT_FALSE(menu().isOpened());
}

} // namespace
