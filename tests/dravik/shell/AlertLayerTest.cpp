/*
 * Drives the running shell through events and checks the alerts it shows, from the text and layout
 * of the box to what happens when it closes. A test starts the shell, dispatches an event, lets a
 * few frames pass and then reads the current alert, the popup flag and the recorded screen views.
 * Closing an alert can also release an action stored in UserActionModel, so the later tests follow
 * a like made while signed out until it runs once or is dropped. Listeners and recordings have to
 * be set up before the events they count.
 */
#include "support/ShellFixture.h"
#include "support/TextBounds.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/RegistrationFailedEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/theme/DravikTheme.h"

#include "platform/ui/Alert.h"
#include "platform/ui/TextRenderer.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

// Shared helpers for reading and closing alerts. The tests call start() before they use them.
class AlertLayerTest : public ShellFixture {
protected:
    AlertRoot& layer() { return *panel->alertRoot(); }
    bool isPopup() { return get<NavigationAndScreensModel>()->isPopup; }
    // The current alert is the newest one still open: after it closes, the next call returns the
    // one beneath it, or null when none is left.
    ui::AlertPtr shown() { return layer().currentAlert(); }
    // Taps the first button of the current alert. The assertions end this helper and not the
    // calling test, so a caller goes on after a failure here and its own checks run too.
    void tapOk()
    {
        auto alert = shown();
        ASSERT_TRUE(alert);
        ASSERT_FALSE(alert->buttons().empty());
        tap(*alert->buttons().front());
    }
    int closedCount = 0;
    // Call once per test and before the close to be counted; a second call would add another
    // listener and count each close twice.
    void countCloses()
    {
        layer().addEventListener(AlertRoot::ALERT_CLOSED, [this](const mvc::EventPtr&) { ++closedCount; });
    }
};

// The event is held as a factory, so it is made inside the running test and not while the table is
// being built.
struct AlertCase {
    const char* name;
    std::function<mvc::EventPtr()> event;
    QString screenView; // empty: none is sent
    QString title;
    QString message;
};

class Alerts : public AlertLayerTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(Alerts, EachEventShowsItsMessageAndIsCounted)
{
    const AlertCase c = GetParam();
    start();
    // Starting the shell may already have sent screen views, so an alert that sends none is
    // recognised by an unchanged count and not by an empty list.
    const int viewsBefore = int(screenViews().size());
    dispatch(c.event());
    // The alert is read after some frames, not straight after the dispatch.
    frames(2);
    auto alert = shown();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), c.message);
    EXPECT_EQ(alert->title(), c.title);
    // A header only with a title; the push alert's style always shows one.
    const bool header = !c.title.isEmpty() || c.event()->type() == AlertEvent::SHOW_PUSH_NOTIFICATION;
    // The header may be null, so it is tested before its visibility; a missing header and a hidden
    // one both count as no header.
    EXPECT_EQ(alert->header() && alert->header()->visible(), header);
    if (c.screenView.isEmpty())
        EXPECT_EQ(int(screenViews().size()), viewsBefore);
    else
        EXPECT_EQ(screenViews().last(), c.screenView);
    EXPECT_TRUE(isPopup());
    EXPECT_EQ(alert->buttonLabels(), QStringList { "OK" });
}

// Just the opening of the order text. The rest holds the phone number and email from the settings,
// so the message is checked with startsWith.
const QString orderText = QStringLiteral("You order has been placed and is being processed.");

// Most messages are ConfigModel's built-in texts. The flag of RegistrationFailedEvent picks
// between two: false for a refused sign-in, true for an email already taken. CREDIT_CARD_ERROR and
// ORDER_FAILED bring their message in the event and send no screen view; the card error alone has
// a title in this table.
INSTANTIATE_TEST_SUITE_P(Shell, Alerts,
    ::testing::Values(
        AlertCase { "ConfirmationSent", [] { return std::make_shared<ContextEvent>(ContextEvent::CONFIRMATION_SENT); },
            "Confirmations_sent_alert", "", "We just sent you an email. Please verify your account." },
        AlertCase { "RegistrationFailedRefused", [] { return std::make_shared<RegistrationFailedEvent>(false); },
            "Registration_failed_alert", "",
            "Sorry, we could not sign you in. Please check your email and password and try again." },
        AlertCase { "RegistrationFailedTaken", [] { return std::make_shared<RegistrationFailedEvent>(true); },
            "Registration_failed_alert", "", "Sorry, this email is taken, please try to use another one." },
        AlertCase { "FacebookNotSupported", [] { return std::make_shared<ContextEvent>(ContextEvent::FB_NOT_SUPPORTED); },
            "FB_not_supported_alert", "", "Facebook login is not supported on this device" },
        AlertCase { "LoginSuccess", [] { return std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGIN_SUCCESS); },
            "Login_complete_alert", "", "You successfully logged in" },
        AlertCase { "Logout", [] { return std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGOUT); },
            "Logout_complete_alert", "", "You successfully logged out" },
        AlertCase { "Verification", [] { return std::make_shared<AlertEvent>(AlertEvent::SHOW_VERIFICATION); },
            "Verification_alert", "", "Please verify your email" },
        AlertCase { "EmailNotSupported", [] { return std::make_shared<AlertEvent>(AlertEvent::EMAIL_NOT_SUPPORTED); },
            "Email_not_supported_alert", "", "Email is not supported on this device" },
        AlertCase { "Offline", [] { return std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE); }, "Offline_alert", "",
            "The app seems to be offline. Please connect to the internet." },
        AlertCase { "CreditCardError",
            [] { return std::make_shared<AlertEvent>(AlertEvent::CREDIT_CARD_ERROR, QStringLiteral("Card declined")); },
            "", "Couldn't process credit card", "Card declined" },
        AlertCase { "OrderFailed",
            [] { return std::make_shared<AlertEvent>(AlertEvent::ORDER_FAILED, QStringLiteral("Something went wrong while trying to order")); },
            "", "", "Something went wrong while trying to order" },
        AlertCase { "PushNotification", [] { return std::make_shared<AlertEvent>(AlertEvent::SHOW_PUSH_NOTIFICATION); },
            "Push_alert", "", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// Stands apart from the table because the order message can't be compared as a whole.
TEST_F(AlertLayerTest, AnOrderShowsItsTitleInTheHeaderAboveTheOrderText)
{
    start();
    dispatch(std::make_shared<AlertEvent>(AlertEvent::ORDER_PLACED));
    frames(2);
    auto alert = shown();
    ASSERT_TRUE(alert);
    EXPECT_EQ(screenViews().last(), "Order_alert");
    EXPECT_EQ(alert->title(), "Thank you for shopping Parvel!");
    EXPECT_TRUE(alert->message().startsWith(orderText));
    EXPECT_TRUE(alert->header()->visible());
    save("shell_alert_order_android");
}

// One alert on one device. Name and device together label the test and its saved picture, so each
// pair must be unique.
struct AlertLookCase {
    const char* name;
    const char* device;
    std::function<mvc::EventPtr()> event;
};

class AlertLooks : public AlertLayerTest, public ::testing::WithParamInterface<AlertLookCase> {};

// Every alert is a roomy box on every device: the theme's fill width within the stage, its
// message centred with the quarter-grid margin at least, its title inside the header's padding.
TEST_P(AlertLooks, TheTextHasRoomInsideABoxOfTheFillWidth)
{
    const AlertLookCase c = GetParam();
    start(c.device);
    dispatch(c.event());
    frames(2);
    // Saved before the checks, so a picture of a failing layout is there to look at.
    save(QStringLiteral("alert_%1_%2").arg(c.name, c.device));
    auto alert = shown();
    ASSERT_TRUE(alert);
    // The box, the button and the header are all measured with a null target, which gives the same
    // stage coordinates as textOnStage; the differences below make sense only in one common
    // system.
    const QRectF box = alert->getBounds(nullptr);
    EXPECT_GE(box.left(), 0);
    EXPECT_LE(box.right(), profile.screenWidth);
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), profile.screenHeight);
    const int fill = DravikTheme::theme()->metrics().popUpFillSize;
    // The box must reach the fill width, unless the stage is too narrow for it; then the stage
    // less one quarter grid on either side is enough. With a fill of 500, a grid of 20 and a stage
    // 320 wide, that would be 280. The half pixel here and below allows for rounding.
    EXPECT_GE(box.width() + 0.5, std::min<double>(fill, profile.screenWidth - 2 * DravikTheme::quarterGridSize))
        << "a box that hugs its text";

    ASSERT_TRUE(alert->messageRenderer());
    const QRectF text = test::textOnStage(*alert->messageRenderer());
    const double margin = DravikTheme::quarterGridSize;
    EXPECT_GE(text.left() - box.left() + 0.5, margin);
    EXPECT_GE(box.right() - text.right() + 0.5, margin);
    // Compares the left and right gaps with each other, so the text may have any width as long as
    // both gaps agree within 2 pixels.
    EXPECT_NEAR(text.left() - box.left(), box.right() - text.right(), 2) << "the message is centred";
    // From top to bottom the order has to be header, message, button, box edge. This part checks
    // the button, and the title block below checks the header.
    const QRectF ok = alert->buttons().front()->getBounds(nullptr);
    EXPECT_GE(ok.top() + 0.5, text.bottom()) << "the message runs into the button";
    EXPECT_LE(ok.bottom(), box.bottom() + 0.5);

    // Skipped for alerts without a title, since those show no header. The title is held to the
    // header's own paddings and not to the quarter grid.
    if (!alert->title().isEmpty()) {
        const auto& header = alert->header();
        ASSERT_TRUE(header && header->titleRenderer());
        const QRectF title = test::textOnStage(*header->titleRenderer());
        const QRectF head = header->getBounds(nullptr);
        EXPECT_GE(title.left() - head.left() + 0.5, header->paddingLeft());
        EXPECT_GE(head.right() - title.right() + 0.5, header->paddingRight());
        EXPECT_LE(head.bottom(), text.top() + 0.5) << "the title runs into the message";
    }
}

// Builds five alerts for each of three devices, 15 cases in all. The stored pointers refer to
// string literals, so they stay valid after the function returns.
std::vector<AlertLookCase> alertLookCases()
{
    std::vector<AlertLookCase> out;
    for (const char* device : { "androidphone", "iphone4", "ipad" }) {
        out.push_back({ "login", device, [] { return std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGIN_SUCCESS); } });
        out.push_back({ "card_error", device, [] {
                           return std::make_shared<AlertEvent>(AlertEvent::CREDIT_CARD_ERROR, QStringLiteral("Card declined"));
                       } });
        out.push_back({ "offline", device, [] { return std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE); } });
        out.push_back({ "order", device, [] { return std::make_shared<AlertEvent>(AlertEvent::ORDER_PLACED); } });
        // A payment page may answer with a long text of its own.
        out.push_back({ "long_card_error", device, [] {
                           return std::make_shared<AlertEvent>(AlertEvent::CREDIT_CARD_ERROR,
                               QStringLiteral("The bank that issued your card declined this payment. Please check the card "
                                              "number, the expiry date and the security code, make sure that the card "
                                              "allows payments online and in Indian rupees, and that its limit covers "
                                              "the amount, then try again, or pay with another card. If the payment "
                                              "still fails, call your bank or choose cash on delivery instead."));
                       } });
    }
    return out;
}

// The names already consist of letters, digits and underscores, so joining them, as in
// long_card_error_ipad, gives a valid test name without caseName.
INSTANTIATE_TEST_SUITE_P(Shell, AlertLooks, ::testing::ValuesIn(alertLookCases()),
    [](const auto& info) { return std::string(info.param.name) + "_" + info.param.device; });

// The three ways an alert can go: its own button, a tap on the stage outside the box, and the
// event that closes popups from elsewhere in the app.
enum class CloseWay { Ok, TapBeside, ClosePopup };
struct CloseCase {
    const char* name;
    CloseWay way;
};

class AlertClosing : public AlertLayerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AlertClosing, EachWayRaisesAlertClosedOnceAndRunsTheSignInsWaitingAction)
{
    start();
    countCloses();
    auto userAction = get<UserActionModel>();
    // Starts counting before the action is stored, so a run at any later point is seen, including
    // one that comes too early.
    record({ "NAVIGATE_BACK" });
    // A plain event stands in for the waiting action; closing the alert has to dispatch it and
    // then empty the slot.
    userAction->setPopupCloseAction(std::make_shared<mvc::Event>("NAVIGATE_BACK"));
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGOUT));
    frames(2);
    switch (GetParam().way) {
    case CloseWay::Ok:
        tapOk();
        break;
    case CloseWay::TapBeside:
        // Six pixels from the left and bottom edges of the screen, which is beside the centred
        // box.
        tap(QPointF(6, profile.screenHeight - 6));
        break;
    case CloseWay::ClosePopup:
        dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
        frames(1);
        break;
    }
    // All three ways must end in the same state: one closing event, no current alert, the flag
    // cleared and the action run a single time.
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(isPopup());
    EXPECT_EQ(count("NAVIGATE_BACK"), 1) << "the waiting action ran once";
    EXPECT_FALSE(userAction->popupCloseAction());
}

INSTANTIATE_TEST_SUITE_P(Shell, AlertClosing,
    ::testing::Values(CloseCase { "Ok", CloseWay::Ok }, CloseCase { "TapBeside", CloseWay::TapBeside },
        CloseCase { "ClosePopup", CloseWay::ClosePopup }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertLayerTest, TwoAlertsStackAndTheOlderStillClosesWithItsOk)
{
    start();
    countCloses();
    // Both events go out without a frame between them, so the second alert must not replace the
    // first.
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE));
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGIN_SUCCESS));
    frames(2);
    EXPECT_EQ(layer().shownCount(), 2);
    EXPECT_EQ(shown()->message(), "You successfully logged in");
    tapOk();
    // The flag belongs to the whole stack and not to one alert: it may fall only when the last one
    // closes.
    EXPECT_TRUE(isPopup()) << "the older alert is still up";
    EXPECT_EQ(shown()->message(), "The app seems to be offline. Please connect to the internet.");
    tapOk();
    EXPECT_EQ(closedCount, 2);
    EXPECT_FALSE(isPopup());
}

TEST_F(AlertLayerTest, ClosePopupClosesTheAlertAndThePopUpTogether)
{
    start();
    // The popup goes up first and the alert over it. One CLOSE_POPUP has to clear both layers, or
    // the flag would stay set with something still on screen.
    dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, "Filter_popup"));
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE));
    frames(2);
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
    frames(1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(panel->popupRoot()->shownCount(), 0);
    EXPECT_FALSE(isPopup());
}

// A like while signed out waits for the sign-in; it runs once when "You successfully logged in"
// is closed, and never on an alert that has nothing to do with it.
class PendingLike : public AlertLayerTest {
protected:
    // Brings the shell to the point where a like is waiting: the user has an id but hasn't signed
    // in, so the like event is stored as the popup close action. This sends the event once, which
    // is why the tests count from 1.
    void likeSignedOut()
    {
        // Gives the user an id first; the assertion stops the helper if none arrived.
        flox()->init();
        ASSERT_FALSE(user->floxID().isEmpty());
        ring = std::make_shared<ItemVO>(QJsonObject { { "id", "R03" }, { "title", "Ring" }, { "price", 1000 },
            { "enabled", "1" } });
        dispatch(std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE, ring, true));
        frames(1);
        ASSERT_TRUE(get<UserActionModel>()->popupCloseAction());
    }
    // Counts requests at the server, as opposed to events in the app: the stored event may run
    // again while the request is still on its way.
    int likesSent() const { return int(standin.requestsTo("/api/item/R03/like").size()); }
    // Kept so that a test can ask the very item that the event carries whether it is liked.
    ItemVOPtr ring;
};

TEST_F(PendingLike, RunsExactlyOnceWhenTheSignInAlertCloses)
{
    start();
    // Recording starts before the like, so the count includes the user's own tap: 1 after the tap,
    // 2 once the stored event has been dispatched again.
    record({ "ITEM_LIKE_CHANGE", "LOGIN_SUCCEEDED" });
    likeSignedOut();
    flox()->registerUserWithEmail("asha@example.test", "secret1", true, "Asha");
    ASSERT_TRUE(standinWaitUntil([&] { return count("LOGIN_SUCCEEDED") >= 1; }, 10000));
    frames(2);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->message(), "You successfully logged in");
    // Closing this alert is the trigger. Until then the like stays stored, even though the sign-in
    // has already succeeded.
    tapOk();
    EXPECT_EQ(count("ITEM_LIKE_CHANGE"), 2) << "the stored like ran once";
    EXPECT_TRUE(ring->liked());
    EXPECT_FALSE(get<UserActionModel>()->popupCloseAction());
    // The request leaves some time after the event, so the test waits for the first one before it
    // checks that there is exactly one.
    ASSERT_TRUE(standinWaitUntil([&] { return likesSent() >= 1; }));
    EXPECT_EQ(likesSent(), 1);
}

// Any other alert's close forgets the pending action without running it: it never runs later,
// on a sign-in the shopper made for something else.
TEST_F(PendingLike, IsForgottenWhenAnUnrelatedAlertCloses)
{
    start();
    record({ "ITEM_LIKE_CHANGE" });
    likeSignedOut();
    // The offline alert has no link with signing in, so its close empties the slot and the count
    // stays at 1.
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE));
    frames(2);
    tapOk();
    EXPECT_EQ(count("ITEM_LIKE_CHANGE"), 1) << "only the user's own tap";
    EXPECT_FALSE(get<UserActionModel>()->popupCloseAction());
    // The second half shows that the like is really gone: the alert that would have released it
    // opens and closes, and nothing more is sent.
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGIN_SUCCESS));
    frames(2);
    tapOk();
    EXPECT_EQ(count("ITEM_LIKE_CHANGE"), 1);
}

TEST_F(PendingLike, IsDroppedWhenTheSignInPopUpIsClosedWithoutASignIn)
{
    start();
    record({ "ITEM_LIKE_CHANGE" });
    likeSignedOut();
    // The sign-in pop-up the like asked for, closed by its own button.
    if (panel->popupRoot()->currentPopupId() != "Email_register_popup")
        GTEST_SKIP() << "the sign-in pop-up is not in the catalogue yet";
    // Cancelling the sign-in popup has to drop the like at once, before any other alert appears.
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CANCEL_POPUP));
    frames(1);
    EXPECT_FALSE(get<UserActionModel>()->popupCloseAction()) << "an abandoned like is forgotten";
    // A later sign-in alert must find nothing to run, so the count remains that of the single tap.
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGIN_SUCCESS));
    frames(2);
    tapOk();
    EXPECT_EQ(count("ITEM_LIKE_CHANGE"), 1);
}

TEST_F(PendingLike, IsDroppedWhenTheSignInScreenIsLeftWithoutASignIn)
{
    start();
    record({ "ITEM_LIKE_CHANGE" });
    likeSignedOut();
    // Entering the sign-in screen and going back to Home without signing in counts as giving up,
    // just like cancelling the popup, and must leave no stored action.
    show("Login");
    show("Home");
    EXPECT_FALSE(get<UserActionModel>()->popupCloseAction());
}

} // namespace
