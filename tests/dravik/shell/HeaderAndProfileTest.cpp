#include "support/ShellFixture.h"
#include "support/TextBounds.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/PushNotificationEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/model/OrderModel.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/LoginScreen.h"

#include "platform/ui/Alert.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/components/sidemenu/SideMenu.h"

#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

// One request and the title it should leave. The name becomes the test's suffix, while id and
// title go into the request; an empty shown expects no text and an alpha of 0.
struct TitleCase {
    const char* name;
    QString id;
    QString title;
    QString shown; // "=" keeps the title it had ("Rings")
};

class HeaderTitles : public ShellFixture, public ::testing::WithParamInterface<TitleCase> {};

// Starts from "Rings" on display, so that a kept title, a replaced one and a cleared one can be
// told apart.
TEST_P(HeaderTitles, EachScreenIdGivesItsTitle)
{
    const TitleCase c = GetParam();
    start();
    show("Category", "Rings");
    seconds(0.5);
    // The card screen without the details of an order leads back to the delivery form.
    if (c.id == "Payment")
        get<dravik::OrderModel>()->setOrderInfo("R08", "u1", "", "Asha", "", "Pune", "1 Road", "98765", "411001",
            nullptr, "", "");
    show(c.id, c.title);
    seconds(0.5);
    const auto& label = panel->header->titleLabel();
    // A kept title must still be fully opaque: a fade that began and left the text alone would
    // fail here.
    if (c.shown == "=") {
        EXPECT_EQ(label->text(), "Rings");
        EXPECT_DOUBLE_EQ(label->alpha(), 1);
    } else if (c.shown.isEmpty()) {
        EXPECT_TRUE(label->text().isEmpty());
        EXPECT_DOUBLE_EQ(label->alpha(), 0);
    } else {
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_DOUBLE_EQ(label->alpha(), 1);
    }
}

// A request without a title shows the id for some screens and nothing for others: "FAQ" with an
// empty title gives "FAQ", but "Category" with an empty title gives an empty label. With
// "Earrings" the category shows "Earrings".
INSTANTIATE_TEST_SUITE_P(Shell, HeaderTitles,
    ::testing::Values(TitleCase { "Home", "Home", "", "" }, TitleCase { "CategoryTitled", "Category", "Earrings", "Earrings" },
        TitleCase { "CategoryUntitled", "Category", "", "" }, TitleCase { "Faq", "FAQ", "", "FAQ" },
        TitleCase { "Login", "Login", "", "Login" }, TitleCase { "Payment", "Payment", "", "Payment" },
        TitleCase { "PayOnDelivery", "Pay On Delivery", "", "Pay On Delivery" },
        TitleCase { "Wishlist", "Wishlist", "", "Wishlist" }, TitleCase { "SpecificItem", "SpecificItem", "", "=" },
        TitleCase { "WishlistSingleItem", "WishlistSingleItem", "", "=" }, TitleCase { "Logout", "Logout", "", "=" },
        TitleCase { "Invite", "Invite", "", "=" }, TitleCase { "Unknown", "Lookbook", "", "=" }),
    [](const auto& info) { return std::string(info.param.name); });

class HeaderTest : public ShellFixture {};

TEST_F(HeaderTest, ATitleSlidesInAfterItsSeparatorAndHomeTakesItAway)
{
    start();
    const auto& header = *panel->header;
    // Read before any request, as the place the title must come back to when its slide ends.
    const double titleRest = header.titleLabel()->x();
    dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Category", "Rings"));
    frames(1);
    EXPECT_GT(header.titleLabel()->x(), titleRest + 100) << "it comes in from the right";
    seconds(0.15);
    EXPECT_GT(header.separator()->alpha(), 0);
    EXPECT_DOUBLE_EQ(header.titleLabel()->alpha(), 0) << "the title waits 0.2 s";
    // The waits add up: 0.15 s have passed, so this moves on to the 0.3 s mark, where the
    // separator is half faded in. The next 0.25 s lead to 0.55 s, when the title is at rest.
    seconds(0.3 - 0.15);
    EXPECT_NEAR(header.separator()->alpha(), 0.5, 1e-6);
    seconds(0.25);
    EXPECT_DOUBLE_EQ(header.titleLabel()->alpha(), 1);
    EXPECT_NEAR(header.titleLabel()->x(), titleRest, 1e-6);
    save("shell_header_title_android");

    // The same title again moves nothing.
    dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Category", "Rings"));
    frames(1);
    // Checked after a single frame, while a slide started by the repeated request would still be
    // running.
    EXPECT_FALSE(animation::Animator::shared().isTweening(header.titleLabel()));

    dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Home"));
    // At 0.45 s the old text is still there, and the 0.1 s below carries the clock to 0.55 s, past
    // the moment of clearing.
    seconds(0.45);
    EXPECT_EQ(header.titleLabel()->text(), "Rings") << "cleared only when the separator has gone";
    seconds(0.1);
    EXPECT_TRUE(header.titleLabel()->text().isEmpty());
}

// A walk through the shell and the title it should end on. For example { "Category:Rings",
// "menu:1" } shows a category, then taps row 1 of the side menu, and ends on "FAQ".
struct TitleRoadCase {
    const char* name;
    // "Category:Rings" or a screen id: a screen request; "~Home": one sent 0.1 s after the last;
    // "back": the back key; "history": a step back through the history (how a sign-in leads back);
    // "menu:N": the side menu's row N tapped; "popup:ID", "cancel": a pop-up opened and closed;
    // "push": an item notification shown.
    QStringList steps;
    QString shown; // the title on display at the end; empty for none
};

class HeaderTitleRoads : public ShellFixture, public ::testing::WithParamInterface<TitleRoadCase> {
protected:
    void step(const QString& what)
    {
        // Splits at the first colon: "menu:1" gives "menu" and "1", "Category:Rings" gives
        // "Category" and "Rings", and "Home" gives "Home" with an empty argument.
        const QString kind = what.section(':', 0, 0);
        const QString arg = what.section(':', 1);
        if (kind == "back") {
            runtime->dispatchKey(Qt::Key_Back);
        } else if (kind == "history") {
            dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
        } else if (kind == "menu") {
            tap(*panel->header->menuButton());
            // The rows move while the menu slides, so the tap waits for the slide to end and half
            // a second more.
            seconds(SideMenu::SLIDE_TIME + 0.5);
            for (const auto& r : panel->sideMenu->list()->activeRenderers())
                if (auto* row = dynamic_cast<ui::IListItemRenderer*>(r.get()); row && row->index() == arg.toInt())
                    tap(*r);
        } else if (kind == "popup") {
            dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, arg));
        } else if (kind == "cancel") {
            dispatch(std::make_shared<PopupEvent>(PopupEvent::CANCEL_POPUP));
        } else if (kind == "push") {
            dispatch(std::make_shared<PushNotificationEvent>(PushNotificationEvent::PUSH_NOTIFICATION_SHOW_ITEM));
        } else {
            // For "~Home" the mark is stripped and "Home" is requested. The early return after 0.1
            // s makes the next step arrive while the header is still animating.
            const bool quick = kind.startsWith('~');
            auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, quick ? kind.mid(1) : kind, arg);
            // The ring goes with every screen request, whichever screen it names, so the item and
            // order screens have an item to show.
            request->itemVO = ring;
            dispatch(request);
            if (quick) {
                seconds(0.1);
                return;
            }
        }
        // Lets the header settle before the next step; a title change is over within 0.55 s.
        seconds(0.6);
    }
    ItemVOPtr ring = std::make_shared<ItemVO>(QJsonObject { { "id", "R03" }, { "title", "Ring" }, { "price", 1000 } });
};

// However a screen comes to be shown, the header names that screen, and a single item the list it
// was opened from.
TEST_P(HeaderTitleRoads, TheTitleIsThatOfTheScreenShown)
{
    const TitleRoadCase c = GetParam();
    start();
    for (const QString& s : c.steps) {
        SCOPED_TRACE(s.toStdString());
        step(s);
    }
    // A last step marked "~" has had only 0.1 s, so the header is given time to settle here.
    seconds(0.6);
    const auto& label = *panel->header->titleLabel();
    EXPECT_EQ(label.text(), c.shown);
    EXPECT_DOUBLE_EQ(label.alpha(), c.shown.isEmpty() ? 0 : 1);
    if (!c.shown.isEmpty()) {
        // The label can hold the right text while its renderer still draws an older one, so both
        // are compared. With no title, only the label's text and alpha are checked.
        ASSERT_TRUE(label.textRenderer());
        EXPECT_EQ(label.textRenderer()->text(), c.shown);
    }
    save(QStringLiteral("shell_header_title_") + c.name);
}

// In the first road "Home" begins to fade "Wishlist" out and 0.1 s later "Wishlist" is asked for
// again; the clearing due at the end of that fade must not wipe the newer title. In the last one
// no order details are set, so "Payment" gives way to the delivery form and its title, "Pay
// Online".
INSTANTIATE_TEST_SUITE_P(Shell, HeaderTitleRoads,
    ::testing::Values(TitleRoadCase { "TheNewestTitleWinsOverAFadeOut", { "Wishlist", "~Home", "~Wishlist" }, "Wishlist" },
        TitleRoadCase { "HomeOverAFadeIn", { "Category:Rings", "~Home" }, "" },
        TitleRoadCase { "BackFromTheOrderToTheItem", { "Category:Rings", "SpecificItem", "ItemOrder", "back" }, "Rings" },
        TitleRoadCase { "BackTwiceFromTheCashForm",
            { "Category:Rings", "SpecificItem", "ItemOrder", "Pay On Delivery", "back", "back" }, "Rings" },
        TitleRoadCase { "BackOnceFromTheCashForm", { "Category:Rings", "SpecificItem", "ItemOrder", "Pay On Delivery", "back" },
            "ItemOrder" },
        TitleRoadCase { "LedBackFromTheSignInToTheItem", { "Category:Rings", "SpecificItem", "Login", "history" }, "Rings" },
        TitleRoadCase { "BackFromTheOrderToTheWishListItem", { "Wishlist", "WishlistSingleItem", "ItemOrder", "back" },
            "Wishlist" },
        TitleRoadCase { "AnItemByLinkOverTheFaq", { "FAQ", "SpecificItem" }, "" },
        TitleRoadCase { "AnItemByNotificationOverTheFaq", { "FAQ", "push" }, "" },
        TitleRoadCase { "AnItemByNotificationOverACategory", { "Category:Rings", "push" }, "Rings" },
        TitleRoadCase { "TheSideMenusScreenAndBack", { "Category:Rings", "menu:1", "back" }, "Rings" },
        TitleRoadCase { "TheSideMenusScreen", { "Category:Rings", "menu:1" }, "FAQ" },
        TitleRoadCase { "BackToHome", { "Category:Rings", "back" }, "" },
        TitleRoadCase { "AClosedPopUpKeepsTheTitle", { "Category:Rings", "popup:Filter_popup", "cancel" }, "Rings" },
        TitleRoadCase { "TheCardScreenLeadsOnToTheDeliveryForm", { "Category:Rings", "SpecificItem", "ItemOrder", "Payment" },
            "Pay Online" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderTest, ASignInOnTheSignInScreenLeadsBackToTheItemsTitle)
{
    start();
    // Recording starts before init(), so an event sent during the start is counted too.
    record({ "LOGIN_SUCCEEDED", "CONFIRMATION_SENT", "UPDATE_CONFIG_MODEL_WITH_FLOX", "SHOW_OFFLINE" });
    flox()->init();
    // The start may end with a configuration or with the offline notice; the test goes on after
    // either.
    ASSERT_TRUE(standinWaitUntil([&] { return count("UPDATE_CONFIG_MODEL_WITH_FLOX") + count("SHOW_OFFLINE") > 0; }));
    // Draws a frame at each poll, so that work done per frame goes on while the server's answer is
    // awaited.
    const auto until = [&](const std::function<bool()>& done) {
        return standinWaitUntil([&] {
            frames(1);
            return done();
        });
    };
    // Taps the first button of the alert on display and gives the alert half a second to go.
    const auto pressOk = [&] {
        ASSERT_TRUE(panel->alertRoot()->currentAlert());
        tap(*panel->alertRoot()->currentAlert()->buttons().front());
        seconds(0.5);
    };
    show("Category", "Rings");
    // Built by hand because the item has to travel with the request. This item screen keeps the
    // title "Rings", which is the one expected again at the end.
    auto item = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "SpecificItem");
    item->itemVO = std::make_shared<ItemVO>(QJsonObject { { "id", "R03" }, { "title", "Ring" }, { "price", 1000 } });
    dispatch(item);
    seconds(0.5);
    show("Login");
    ASSERT_EQ(panel->header->titleLabel()->text(), "Login");
    auto screen = activeScreen<LoginScreen>();
    ASSERT_TRUE(screen);
    screen->inputEmail()->setText("new.buyer@example.test");
    screen->inputName()->setText("Asha");
    screen->inputPassword()->setText("pw-Secret9");
    // A new address is confirmed first; then the same sign-in succeeds and its OK leads back.
    tap(*screen->loginButton());
    ASSERT_TRUE(until([&] { return count("CONFIRMATION_SENT") == 1; }));
    pressOk();
    standin.confirmEmail("new.buyer@example.test");
    tap(*screen->loginButton());
    ASSERT_TRUE(until([&] { return count("LOGIN_SUCCEEDED") == 1; }));
    seconds(0.5);
    pressOk();
    seconds(0.6);
    EXPECT_FALSE(activeScreen<LoginScreen>()) << "the sign-in led back";
    EXPECT_EQ(panel->header->titleLabel()->text(), "Rings");
    EXPECT_DOUBLE_EQ(panel->header->titleLabel()->alpha(), 1);
    save("shell_header_title_after_sign_in");
}

TEST_F(HeaderTest, ADragThatBeginsOnTheLogoStillTogglesTheMenu)
{
    start();
    // The press starts at the centre of the logo and the release falls 400 to the right and 900
    // below it, so the menu has to open although the finger has left the logo.
    const QPointF logo = panel->header->logo()->getBounds(nullptr).center();
    touch->drag(logo, QPointF(logo.x() + 400, logo.y() + 900), 6);
    frames(1);
    EXPECT_TRUE(panel->sideMenu->isOpened());
}

// The device picks the screen profile to start with. With an empty title the header is expected to
// show the id, as with "Pay On Delivery".
struct LongTitleCase {
    const char* name;
    const char* device;
    QString id;
    QString title;
};

class HeaderLongTitles : public ShellFixture, public ::testing::WithParamInterface<LongTitleCase> {};

// A title too long for the room between the logo and the right-hand buttons is cut, never drawn
// under the buttons; the label keeps the whole title.
TEST_P(HeaderLongTitles, StayClearOfTheButtons)
{
    const LongTitleCase c = GetParam();
    start(c.device);
    show(c.id, c.title);
    seconds(0.5);
    const auto& header = *panel->header;
    const QString expected = c.title.isEmpty() ? c.id : c.title;
    EXPECT_EQ(header.titleLabel()->text(), expected);
    ASSERT_TRUE(header.titleLabel()->textRenderer());
    const QString shown = header.titleLabel()->textRenderer()->text();
    // The drawn text is either whole or a beginning of the title followed by an ellipsis (U+2026).
    // For "Diamond …" the last character is dropped and the space trimmed, and "Diamond" is indeed
    // how the full title starts. The trim is needed because a cut may fall just after a space.
    EXPECT_TRUE(shown == expected || (shown.endsWith(QChar(0x2026)) && expected.startsWith(shown.chopped(1).trimmed())))
        << shown.toStdString();
    const auto onStage = [&](const display::DisplayObject& o) { return o.getBounds(nullptr); };
    // Measures the renderer, not the label, since the drawn text is what must not reach the
    // buttons. All bounds are taken in the same stage coordinates, so objects with different
    // parents can be compared.
    const QRectF title = header.titleLabel()->textRenderer()->getBounds(nullptr);
    for (const auto* button : { header.filterButton().get(), header.wishlistButton().get() })
        EXPECT_FALSE(title.intersects(onStage(*button))) << "title right " << title.right() << ", button left "
                                                          << onStage(*button).left();
    EXPECT_GE(title.left(), onStage(*header.separator()).right());
    // Half a unit of slack allows for rounding in the text's height.
    EXPECT_LE(title.bottom(), onStage(header).bottom() + 0.5);
    save(QStringLiteral("shell_header_%1").arg(c.name));
}

INSTANTIATE_TEST_SUITE_P(Devices, HeaderLongTitles,
    ::testing::Values(LongTitleCase { "pay_on_delivery_androidphone", "androidphone", "Pay On Delivery", "" },
        LongTitleCase { "pay_on_delivery_iphone4", "iphone4", "Pay On Delivery", "" },
        LongTitleCase { "pay_on_delivery_ipad", "ipad", "Pay On Delivery", "" },
        LongTitleCase { "long_collection_androidphone", "androidphone", "Category", "Diamond Engagement Rings Collection" },
        LongTitleCase { "long_collection_iphone4", "iphone4", "Category", "Diamond Engagement Rings Collection" },
        LongTitleCase { "long_collection_ipad", "ipad", "Category", "Diamond Engagement Rings Collection" }),
    [](const auto& info) { return std::string(info.param.name); });

class ProfileTest : public ShellFixture {
protected:
    SideProfile& profileBlock() { return *panel->sideMenu->profile(); }
    // Both halves are needed: the stub must show and the loaded picture must be hidden, so the two
    // can never count as a stub while one covers the other.
    bool showsStub() { return profileBlock().picture()->stub()->visible() && !profileBlock().picture()->picture()->visible(); }
    QString text() { return profileBlock().nameLabel()->text(); }
    void openMenu()
    {
        // The second that follows lets the menu finish sliding before anything is measured or
        // saved.
        panel->sideMenu->show();
        seconds(1);
    }
};

TEST_F(ProfileTest, FacesFromSignedOutToEMailToFacebookAndBack)
{
    start();
    EXPECT_TRUE(showsStub());
    EXPECT_EQ(text(), "Your profile");

    // The model is filled before the event is sent, and the text is read with no frame between, so
    // the block has to take the address up while the event is handled.
    user->setEmail("asha@example.test");
    dispatch(std::make_shared<ContextEvent>(ContextEvent::LOGIN_SUCCEEDED));
    EXPECT_EQ(text(), "asha@example.test");
    EXPECT_TRUE(showsStub());

    user->setName("Asha Rao");
    user->setAvatarHref(standin.origin() + "/img/items/R05/240.jpg");
    ASSERT_TRUE(standinWaitUntil([&] { return profileBlock().picture()->picture()->visible(); }));
    EXPECT_FALSE(profileBlock().picture()->stub()->visible());
    EXPECT_EQ(text(), "Asha Rao");
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP)); // the sign-in's alert
    openMenu();
    save("shell_side_menu_facebook_android");
    // A white ring round the picture, on a transparent square (the menu shows in its corners).
    const QRectF box = profileBlock().picture()->getBounds(nullptr);
    // Two pixels in from the top left corner lies outside the circle, where the dark menu shows
    // through. Two pixels below the middle of the top edge lies on the ring.
    const QColor corner = pixel(int(box.left() + 2), int(box.top() + 2));
    const QColor ring = pixel(int(box.center().x()), int(box.top() + 2));
    EXPECT_TRUE(test::colorNear(corner, QColor(0x262626), 12)) << corner.name().toStdString();
    EXPECT_TRUE(test::colorNear(ring, QColor(Qt::white), 40)) << ring.name().toStdString();

    // An e-mail later changes the text only.
    profileBlock().showEmailView("asha@example.test");
    EXPECT_TRUE(profileBlock().picture()->picture()->visible());

    dispatch(std::make_shared<ContextEvent>(ContextEvent::LOGOUT_TRIGGERED));
    frames(1);
    EXPECT_TRUE(showsStub());
    EXPECT_EQ(text(), "Your profile");
}

TEST_F(ProfileTest, AFailedAvatarKeepsTheStub)
{
    start();
    user->setName("Asha Rao");
    user->setAvatarHref(standin.origin() + "/img/missing/avatar.jpg");
    ASSERT_TRUE(standinWaitUntil([&] { return !standin.requestsTo("/img/missing/").isEmpty(); }));
    // The condition is never true, so this simply waits out its limit, letting the failed answer
    // arrive. Without it the stub would be checked before the failure could have any effect.
    standinWaitUntil([] { return false; }, 300);
    EXPECT_TRUE(showsStub());
}

TEST_F(ProfileTest, AUserStillSignedInFromAnEarlierRunSeesTheBlockFilled)
{
    start();
    user->setEmail("asha@example.test");
    user->setIsSignedIn(true);
    // A sign-in at startup is announced by its own event, which has to fill the block just as
    // LOGIN_SUCCEEDED does.
    dispatch(std::make_shared<ContextEvent>(ContextEvent::STARTUP_LOGIN_SUCCEEDED));
    EXPECT_EQ(text(), "asha@example.test");
}

class ProfileOnDevices : public ProfileTest, public ::testing::WithParamInterface<const char*> {};

// A long e-mail address (one word, no place to break) stays inside the block, beside the picture
// and above the foot of the stage, on every device.
TEST_P(ProfileOnDevices, ALongEMailStaysInsideTheBlock)
{
    start(GetParam());
    const QString email = QStringLiteral("priyanka.venkataraman.jewellery@example-mail.co.in");
    user->setEmail(email);
    dispatch(std::make_shared<ContextEvent>(ContextEvent::LOGIN_SUCCEEDED));
    // Closes the alert that the sign-in opens, so that it does not lie over the menu in the saved
    // picture.
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
    openMenu();
    save(QStringLiteral("shell_side_menu_long_email_%1").arg(GetParam()));
    EXPECT_EQ(text(), email);
    const auto& renderer = profileBlock().nameLabel()->textRenderer();
    ASSERT_TRUE(renderer);
    // The label's own text was compared above; from here on the place where the text is drawn
    // counts.
    const QRectF shown = test::textOnStage(*renderer);
    const QRectF block = profileBlock().getBounds(nullptr);
    const QRectF picture = profileBlock().picture()->getBounds(nullptr);
    EXPECT_LE(shown.right(), block.right() + 0.5) << "the address runs out of the menu";
    EXPECT_GE(shown.left(), picture.right());
    EXPECT_LE(shown.bottom(), profile.screenHeight) << "the address runs off the stage";
    // The checks above would also pass for a text shrunk to almost nothing, so a least width of a
    // third of the block is asked for.
    EXPECT_GT(shown.width(), block.width() / 3) << "the address has room to show";
}

INSTANTIATE_TEST_SUITE_P(Devices, ProfileOnDevices, ::testing::Values("androidphone", "iphone4", "ipad"));

TEST(ProfilePictureTest, AWidePictureIsSqueezedIntoTheCircleNotCropped)
{
    // Red on the left half and blue on the right, so the result shows which part of the source
    // each side came from.
    QImage wide(400, 100, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::white);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            wide.setPixelColor(x, y, QColor(0xAA2222));
    for (int x = 200; x < 400; ++x)
        for (int y = 0; y < 100; ++y)
            wide.setPixelColor(x, y, QColor(0x2222AA));
    const double dsf = 1.0;
    // The source is 400 by 100 and the result 400 by 400: a square with the longer side as its
    // edge.
    const QImage avatar = ProfilePicture::circularAvatar(wide, dsf);
    ASSERT_EQ(avatar.width(), 400);
    ASSERT_EQ(avatar.height(), 400);
    EXPECT_EQ(avatar.pixelColor(2, 2).alpha(), 0) << "transparent outside the ring";
    EXPECT_TRUE(test::colorNear(avatar.pixelColor(200, 5), QColor(Qt::white), 10)) << "the white ring";
    // Both halves of the wide picture show: squeezed, not cropped.
    EXPECT_TRUE(test::colorNear(avatar.pixelColor(60, 200), QColor(0xAA2222), 10));
    // At mid-height, x = 60 falls in the left half and shows red, while x = 340 falls in the right
    // half and shows blue.
    EXPECT_TRUE(test::colorNear(avatar.pixelColor(340, 200), QColor(0x2222AA), 10));
}

} // namespace
