/*
 * Drives the shell's pop-up layer the way a user and the app's event bus do: a test starts the app
 * on a device profile, dispatches request events, taps or presses the back key, then reads the
 * layer's count, its current pop-up and the model's pop-up flag. The forced update prompt is the
 * special case running through the tests: it counts as shown, yet it is not reported as the
 * current pop-up and leaves the flag false. Frames or seconds must pass between an action and its
 * check, because opening, closing and layout happen as the app runs. Parameterised suites cover
 * the tables of ids, dismissal, back key, store links and layout; single tests cover stacking,
 * sign-in results and push alerts.
 */
#include "support/ShellFixture.h"
#include "support/TextBounds.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/InitialScreenModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/view/components/PushAlertPopup.h"
#include "dravik/view/components/UpdateScreen.h"

#include "platform/extensions/PushExtension.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/ui/PopUpManager.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

// Shared helpers for the tests below. They read the live layer through the panel on each call, so
// nothing here goes stale when a pop-up opens or closes.
class PopupLayerTest : public ShellFixture {
protected:
    // The link handler is static and captures this fixture, so it has to be replaced before the
    // fixture goes. Otherwise a link opened in a later test would call into a destroyed object.
    ~PopupLayerTest() override { runtime::UrlOpener::setHandler({}); }

    PopupRoot& layer() { return *panel->popupRoot(); }
    // The flag is model state apart from the layer's own count, and the two can differ: with only
    // the forced prompt up the count is 1 and this is false.
    bool isPopup() { return get<NavigationAndScreensModel>()->isPopup; }
    // The id stays empty for the request types that name their pop-up by type alone, such as
    // show_update, and for the closing ones.
    void request(const QString& type, const QString& id = {})
    {
        dispatch(std::make_shared<PopupEvent>(type, id));
        // The request is dispatched first and two frames follow, so callers can check the layer as
        // soon as this returns.
        frames(2);
    }
    // A tap on the overlay beside the pop-up, near the stage's top left corner.
    void tapBeside() { tap(QPointF(8, profile.screenHeight - 8)); }
    // Every link the app opened outside, with whether a pop-up was still on screen then.
    void recordLinks()
    {
        // The count of pop-ups is taken inside the callback because the order of closing and
        // opening cannot be told afterwards. Returning true reports the link as handled.
        runtime::UrlOpener::setHandler([this](const QUrl& url) {
            links << url.toString();
            popupsWhenOpened << layer().shownCount();
            return true;
        });
    }
    QStringList links;
    // Runs parallel to links: entry i of both lists belongs to the same opened link.
    QList<int> popupsWhenOpened;
};

// One request and what should follow from it. The expected screen view is kept apart from the
// opened pop-up because a request is counted even when nothing opens.
struct OpenCase {
    const char* name;
    QString type;
    QString id;
    QString screenView;
    QString opened; // the id of the pop-up shown, or empty
};

class PopupIds : public PopupLayerTest, public ::testing::WithParamInterface<OpenCase> {};

// Sends one request and checks the screen view first, since that holds for each row, then branches
// on whether a pop-up is expected.
TEST_P(PopupIds, EachRequestIsCountedAndOpensItsPopUp)
{
    const OpenCase c = GetParam();
    start();
    request(c.type, c.id);
    EXPECT_EQ(screenViews().last(), c.screenView);
    // A request that opens nothing must leave both the layer and the flag untouched, and there is
    // no pop-up left to compare, so the case ends here.
    if (c.opened.isEmpty()) {
        EXPECT_EQ(layer().shownCount(), 0);
        EXPECT_FALSE(isPopup());
        return;
    }
    // The forced prompt has its own query, as the layer does not track it as the current pop-up;
    // asking for the current id here would not find it.
    if (c.type == PopupEvent::FORCE_UPDATE) {
        EXPECT_TRUE(layer().isForcedUpdateShown());
        EXPECT_FALSE(isPopup()) << "the forced prompt alone leaves the back key as without a pop-up";
    } else {
        EXPECT_EQ(layer().currentPopupId(), c.opened);
        EXPECT_TRUE(isPopup());
    }
}

// Update_popup appears twice on purpose: asked for by id through show_popup it is counted but
// opens nothing, while show_update, sent without an id, is counted under that same name and opens
// it. The lambda turns the row's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shell, PopupIds,
    ::testing::Values(OpenCase { "Filter", "show_popup", "Filter_popup", "Filter_popup", "Filter_popup" },
        OpenCase { "PushAlert", "show_popup", "Push_alert_popup", "Push_alert_popup", "Push_alert_popup" },
        OpenCase { "ProcessingPayment", "show_popup", "Processing_payment_popup", "Processing_payment_popup",
            "Processing_payment_popup" },
        OpenCase { "UpdateByIdOpensNothing", "show_popup", "Update_popup", "Update_popup", "" },
        OpenCase { "UnknownIdOpensNothing", "show_popup", "Lookbook_popup", "Lookbook_popup", "" },
        OpenCase { "OptionalUpdate", "show_update", "", "Update_popup", "Update_popup" },
        OpenCase { "ForcedUpdate", "force_update", "", "Force_update_popup", "Force_update_popup" }),
    [](const auto& info) { return std::string(info.param.name); });

// A pop-up and whether a tap on the overlay beside it should close it.
struct DismissCase {
    const char* name;
    QString type;
    QString id;
    bool closes;
};

class PopupDismissal : public PopupLayerTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(PopupDismissal, ATapBesideClosesOnlyTheDismissibleOnes)
{
    const DismissCase c = GetParam();
    start();
    request(c.type, c.id);
    // Checked before the tap, so that a pop-up that never opened cannot pass for one that was
    // closed.
    ASSERT_EQ(layer().shownCount(), 1);
    tapBeside();
    EXPECT_EQ(layer().shownCount(), c.closes ? 0 : 1);
    // The flag follows the pop-up except for the forced prompt. ProcessingPayment stays up and
    // gives true, ForcedUpdate stays up as well but gives false, and Filter closes and gives
    // false.
    EXPECT_EQ(isPopup(), !c.closes && c.type != PopupEvent::FORCE_UPDATE);
}

// The last two rows are the pop-ups that must outlast a stray tap: a payment being processed and a
// forced update.
INSTANTIATE_TEST_SUITE_P(Shell, PopupDismissal,
    ::testing::Values(DismissCase { "Filter", "show_popup", "Filter_popup", true },
        DismissCase { "PushAlert", "show_popup", "Push_alert_popup", true },
        DismissCase { "OptionalUpdate", "show_update", "", true },
        DismissCase { "ProcessingPayment", "show_popup", "Processing_payment_popup", false },
        DismissCase { "ForcedUpdate", "force_update", "", false }),
    [](const auto& info) { return std::string(info.param.name); });

// Closes two stacked pop-ups in two ways, the upper one by its own button and the lower one by
// request, and checks the flag after each step. The flag may fall only with the last pop-up, not
// with the first one closed.
TEST_F(PopupLayerTest, TwoStackedPopUpsCanBothStillBeClosed)
{
    start();
    request("show_popup", "Filter_popup");
    request("show_popup", "Push_alert_popup");
    ASSERT_EQ(layer().shownCount(), 2);
    save("shell_popups_stacked_android");
    // The newest pop-up is the current one, so with two up this yields the push alert and not the
    // filter below it.
    auto push = std::dynamic_pointer_cast<PushAlertPopup>(layer().currentPopup());
    ASSERT_TRUE(push);
    tap(*push->closeButton());
    EXPECT_EQ(layer().shownCount(), 1);
    EXPECT_TRUE(isPopup()) << "the filter is still up";
    // The layer has to fall back to the pop-up underneath; without that the next cancel request
    // would have nothing to act on.
    EXPECT_EQ(layer().currentPopupId(), "Filter_popup");
    // The request carries no id: it closes whichever pop-up is current.
    request("cancel_popup");
    EXPECT_EQ(layer().shownCount(), 0);
    EXPECT_FALSE(isPopup());
    // Asks the manager itself rather than the layer, as an overlay could remain there after the
    // layer's own count has reached 0.
    EXPECT_EQ(ui::PopUpManager::popUpCount(), 0) << "no overlay is left behind";
}

TEST_F(PopupLayerTest, ASignInResultClosesTheNewestPopUp)
{
    start();
    request("show_popup", "Filter_popup");
    // The sign-in result is sent as a bare context event, without any pop-up request, so the layer
    // has to react to it by itself.
    dispatch(std::make_shared<ContextEvent>(ContextEvent::LOGIN_SUCCEEDED));
    frames(1);
    EXPECT_EQ(layer().shownCount(), 0) << "a sign-in result closes the filter";
    // Alerts share the flag with pop-ups. The outcome may raise an alert of its own, so the flag
    // is compared with the alert count instead of being expected to be false.
    EXPECT_EQ(isPopup(), panel->alertRoot()->shownCount() > 0) << "only the outcome's alert, if any, is up";
}

// Tries the closing requests, three sign-in outcomes, a tap beside and the back key in turn on one
// prompt, and checks at the end that it is still there.
TEST_F(PopupLayerTest, TheForcedPromptSurvivesEveryWayOfClosing)
{
    start();
    show("Category", "Rings");
    // Kept as a pointer, so that even a fresh instance of the same Category screen would show up
    // as a change.
    const auto screen = panel->navigator()->activeScreen();
    request("force_update");
    seconds(0.2);
    save("shell_forced_update_android");
    for (const QString& type : { PopupEvent::CLOSE_POPUP, PopupEvent::CANCEL_POPUP })
        request(type);
    for (const QString& type : { ContextEvent::LOGIN_SUCCEEDED, ContextEvent::REGISTRATION_FAILED, ContextEvent::CONFIRMATION_SENT })
        dispatch(std::make_shared<ContextEvent>(type));
    tapBeside();
    runtime->dispatchKey(Qt::Key_Back);
    // Half a second is enough for a screen slide to finish, so a change set off by the back key
    // would be visible by the check below.
    seconds(0.5);
    EXPECT_TRUE(layer().isForcedUpdateShown());
    EXPECT_EQ(panel->navigator()->activeScreen(), screen) << "no screen changed under the prompt";
}

// A starting situation and the list of back key presses to make in it, one expected outcome for
// each press.
struct ForcedBackCase {
    const char* name;
    QString screen;       // shown before the prompt; "Home" is the first screen
    QString popupOver;    // a pop-up opened over the prompt, or empty
    QStringList expected; // the outcome of each back key: "exit", "closed" or "stays"
};

class ForcedPromptBack : public PopupLayerTest, public ::testing::WithParamInterface<ForcedBackCase> {};

// Under the forced prompt the back key closes what can be closed and ends the app on Home, and
// walks no screen anywhere.
TEST_P(ForcedPromptBack, TheAndroidBackKeyUnderTheForcedPrompt)
{
    const ForcedBackCase c = GetParam();
    start("androidphone");
    // Empty means no exit was asked for, which has to be told apart from an exit with code 0.
    std::optional<int> exitCode;
    runtime->setExitHandler([&](int code) { exitCode = code; });
    // Home is already up after the start, so asking for it again would push a second home screen.
    // Category is given a title; the other screens are shown without one.
    if (c.screen != "Home")
        show(c.screen, c.screen == "Category" ? QStringLiteral("Rings") : QString());
    const auto screen = panel->navigator()->activeScreen();
    request("force_update");
    // Opened after the prompt, so that it lies above it and is the first thing the back key can
    // close.
    if (!c.popupOver.isEmpty())
        request("show_popup", c.popupOver);
    // The count before each press is the yardstick for that press. With a push alert over the
    // prompt it is 2: the first press gives "closed" and leaves 1, the second gives "exit" and
    // still leaves 1, as the prompt itself stays.
    for (const QString& outcome : c.expected) {
        SCOPED_TRACE(outcome.toStdString());
        const int popups = layer().shownCount();
        // Reset for each press, or an exit recorded earlier would count for the next one too.
        exitCode.reset();
        runtime->dispatchKey(Qt::Key_Back);
        seconds(0.5);
        // "exit" expects code 0; "closed" and "stays" both expect no exit at all, and differ only
        // in the count checked next.
        EXPECT_EQ(exitCode, outcome == "exit" ? std::optional<int>(0) : std::nullopt);
        EXPECT_EQ(layer().shownCount(), outcome == "closed" ? popups - 1 : popups);
        EXPECT_TRUE(layer().isForcedUpdateShown());
        EXPECT_EQ(panel->navigator()->activeScreen(), screen) << "no screen walks under the prompt";
    }
}

// The category row presses twice, to show that a first press without effect does not prepare an
// exit for the second.
INSTANTIATE_TEST_SUITE_P(Shell, ForcedPromptBack,
    ::testing::Values(ForcedBackCase { "OnHomeEndsTheApp", "Home", "", { "exit" } },
        ForcedBackCase { "OnACategoryStays", "Category", "", { "stays", "stays" } },
        ForcedBackCase { "OnTheWishListStays", "Wishlist", "", { "stays" } },
        ForcedBackCase { "APopUpOverItClosesFirst", "Home", "Push_alert_popup", { "closed", "exit" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps a picture of the prompt on the small iPhone screen and checks that it is still up after
// its opening time.
TEST_F(PopupLayerTest, TheForcedPromptOnAnIPhone)
{
    start("iphone4");
    request("force_update");
    seconds(0.2);
    save("shell_forced_update_iphone4");
    EXPECT_TRUE(layer().isForcedUpdateShown());
}

// Takes the optional prompt through both answers in one run, so the list of links from the first
// answer also shows that the second added nothing.
TEST_F(PopupLayerTest, OptionalPromptYesClosesFirstThenOpensTheStoreNoOnlyCloses)
{
    start();
    recordLinks();
    request("show_update");
    auto prompt = std::dynamic_pointer_cast<UpdateScreen>(layer().currentPopup());
    ASSERT_TRUE(prompt);
    save("shell_optional_update_android");
    tap(*prompt->updateButton);
    // Must hold before links[0] and popupsWhenOpened[0] are read, as indexing an empty list is not
    // allowed.
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0], config->updateAppURL());
    EXPECT_EQ(popupsWhenOpened[0], 0) << "the prompt is gone before the store opens";
    EXPECT_FALSE(isPopup());

    request("show_update");
    // The variable still holds the prompt closed by the first answer, so the newly opened one has
    // to be fetched before its button is tapped.
    prompt = std::dynamic_pointer_cast<UpdateScreen>(layer().currentPopup());
    ASSERT_TRUE(prompt);
    tap(*prompt->notNowButton);
    // Still the one link from the first answer: declining opens nothing.
    EXPECT_EQ(links.size(), 1);
    EXPECT_EQ(layer().shownCount(), 0);
}

// A device and a piece of text that the store link opened there must contain. The rest of the
// address is left open.
struct StoreCase {
    const char* name;
    QString device;
    QString linkPart;
};

class StoreLinks : public PopupLayerTest, public ::testing::WithParamInterface<StoreCase> {};

// Unlike the optional prompt, the forced one stays up after its button is used, so the button has
// to work again each time.
TEST_P(StoreLinks, UpdateOpensThePlatformsLinkEveryTimeAndThePromptStays)
{
    start(GetParam().device);
    recordLinks();
    request("force_update");
    // The forced prompt is the only pop-up on the stage.
    std::shared_ptr<ForceUpdateScreen> forced;
    // The current pop-up does not report the forced prompt, so it is looked up by class among the
    // stage's direct children.
    for (int i = 0; i < runtime->stage()->numChildren(); ++i)
        if (auto f = std::dynamic_pointer_cast<ForceUpdateScreen>(runtime->stage()->getChildAt(i)))
            forced = f;
    ASSERT_TRUE(forced);
    tap(*forced->submitButton);
    // The second tap needs the prompt to be still in place with its button active; two links in
    // the list prove both.
    tap(*forced->submitButton);
    ASSERT_EQ(links.size(), 2);
    EXPECT_TRUE(links[0].contains(GetParam().linkPart)) << links[0].toStdString();
    EXPECT_TRUE(layer().isForcedUpdateShown());
}

INSTANTIATE_TEST_SUITE_P(Shell, StoreLinks,
    ::testing::Values(StoreCase { "Android", "androidphone", "play.google" }, StoreCase { "IOS", "iphone4", "apple" }),
    [](const auto& info) { return std::string(info.param.name); });

// Hands the model a notification that resumed the app and lets it replay, which must open the push
// alert with the notification's own texts.
TEST_F(PopupLayerTest, APushReplayFillsThePushAlertAndItsCloseCountsOnce)
{
    start();
    auto initial = get<InitialScreenModel>();
    extensions::PushNotification note { "New in: emerald rings", "Twelve new rings in the shop",
        QJsonObject { { "SHOW_ALERT", "1" } } };
    // Only stores the notification. Nothing opens until the model is told to dispatch its initial
    // event below.
    initial->setPushNotificationEvent(
        std::make_shared<extensions::PushExtensionEvent>(extensions::PushExtensionEvent::RESUMED_FROM_NOTIFICATION, note),
        note.payload, note.title, note.alert);
    initial->dispatchInitialScreenEvent();
    seconds(0.5);
    auto push = std::dynamic_pointer_cast<PushAlertPopup>(layer().currentPopup());
    ASSERT_TRUE(push) << "the replay opens the push alert";
    EXPECT_EQ(push->title()->text(), "New in: emerald rings");
    EXPECT_EQ(push->message()->text(), "Twelve new rings in the shop");
    save("shell_push_alert_android");
    int closes = 0;
    push->addEventListener(display::Event::CLOSE, [&](const mvc::EventPtr&) { ++closes; }, 1);
    // The button's event is raised directly instead of by a tap, because after the first one the
    // pop-up is gone from the stage and a second tap could not reach it. The second event stands
    // for a doubled trigger and must not close again.
    push->closeButton()->dispatchEventWith(display::Event::TRIGGERED);
    push->closeButton()->dispatchEventWith(display::Event::TRIGGERED);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(layer().shownCount(), 0);
}

// Opens the same pop-up with no notification behind it. That is logged as lost data exactly once,
// and the pop-up still opens with an empty title and can be closed.
TEST_F(PopupLayerTest, APushAlertWithoutANotificationLogsItOnceAndStaysEmpty)
{
    start();
    request("show_popup", "Push_alert_popup");
    const auto lost = log.named(ParvelEventTypes::PUSH_NOTIFICATION_DATA_LOST);
    ASSERT_EQ(lost.size(), 1);
    // A missing first parameter would give an empty map here, so the comparisons below would fail
    // cleanly instead of reading past the list.
    const QVariantMap details = lost[0].params.value(0).toMap();
    EXPECT_EQ(details.value("error").toString(), "Push notification error");
    EXPECT_EQ(details.value("version").toString(), "0.3.2");
    EXPECT_EQ(details.value("info").toString(), "Push notification filterVO for popup not found");
    auto push = std::dynamic_pointer_cast<PushAlertPopup>(layer().currentPopup());
    ASSERT_TRUE(push);
    EXPECT_TRUE(push->title()->text().isEmpty());
    tap(*push->closeButton());
    EXPECT_EQ(layer().shownCount(), 0);
}

// This pop-up ignores the tap beside it and goes when close_popup is sent, so whoever opens it
// also has to send that request.
TEST_F(PopupLayerTest, TheProcessingPopUpShowsItsSpinnerAndGoesOnlyOnRequest)
{
    start("iphone4");
    request("show_popup", "Processing_payment_popup");
    seconds(0.3);
    save("shell_processing_payment_iphone4");
    tapBeside();
    EXPECT_EQ(layer().shownCount(), 1);
    request("close_popup");
    EXPECT_EQ(layer().shownCount(), 0);
}

// The first object of that class in the tree.
template <class T> std::shared_ptr<T> onStage(display::DisplayObjectContainer& in)
{
    // Depth first: a child is tested before its own descendants, and these before the child's next
    // sibling. The container passed in is not tested itself.
    for (int i = 0; i < in.numChildren(); ++i) {
        const auto child = in.getChildAt(i);
        if (auto hit = std::dynamic_pointer_cast<T>(child))
            return hit;
        // Leaves have no children to search. The raw pointer is good for this step because child
        // keeps the object alive during the recursion.
        if (auto* box = dynamic_cast<display::DisplayObjectContainer*>(child.get()))
            if (auto hit = onStage<T>(*box))
                return hit;
    }
    return nullptr;
}

// One prompt on one device. The name goes into both the saved picture's name and the test's name.
struct PromptLookCase {
    const char* name;
    const char* device;
    QString type;
    QString id;
};

class PromptLooks : public PopupLayerTest, public ::testing::WithParamInterface<PromptLookCase> {};

// Each message pop-up on each device: inside the stage, its title over its message over its
// buttons, none running into the next, each within the 10 % side margins.
TEST_P(PromptLooks, TitleMessageAndButtonsStackInsideTheMargins)
{
    const PromptLookCase c = GetParam();
    start(c.device);
    request(c.type, c.id);
    auto prompt = std::dynamic_pointer_cast<MessagePopUp>(layer().currentPopup());
    if (!prompt)
        prompt = onStage<ForceUpdateScreen>(*runtime->stage()); // the forced prompt is not tracked
    ASSERT_TRUE(prompt);
    std::vector<ui::ButtonPtr> buttons;
    // The buttons are listed from top to bottom as they should appear, because the loop further
    // down compares each one with the one before it.
    if (auto u = std::dynamic_pointer_cast<UpdateScreen>(prompt))
        buttons = { u->notNowButton, u->updateButton };
    else if (auto f = std::dynamic_pointer_cast<ForceUpdateScreen>(prompt))
        buttons = { f->submitButton };
    else if (auto p = std::dynamic_pointer_cast<PushAlertPopup>(prompt)) {
        // A push alert opened without a notification has no texts, so long ones are set here; they
        // also put the wrapping to the test.
        p->setTitle(QStringLiteral("New in: hand-set emerald and diamond rings for the festive season"));
        p->setMessage(QStringLiteral("Twelve new rings in the shop, each with free shipping and a lifetime exchange."));
        buttons = { p->closeButton() };
    }
    // Without this a prompt of another class would pass, as the loop over its buttons would have
    // nothing to check.
    ASSERT_FALSE(buttons.empty());
    // The texts may have just changed, so the layout gets time to settle before anything is
    // measured.
    seconds(0.3);
    save(QStringLiteral("shell_prompt_%1_%2").arg(c.name, c.device));

    // Taken in stage coordinates, so it can be compared with the screen's size and with the text
    // bounds below.
    const QRectF box = prompt->getBounds(nullptr);
    EXPECT_GE(box.left(), 0);
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.right(), profile.screenWidth);
    EXPECT_LE(box.bottom(), profile.screenHeight);
    const double side = 0.1 * box.width();
    // Allows one pixel of rounding on either side. For a box from 20 to 620 the margin is 60, so
    // content may start at 79 and end at 561.
    const auto inMargins = [&](const QRectF& r, const char* what) {
        EXPECT_GE(r.left() + 1, box.left() + side) << what;
        EXPECT_LE(r.right() - 1, box.right() - side) << what;
    };
    // The renderer may be null, so it is checked before the line below dereferences it.
    ASSERT_TRUE(prompt->title()->textRenderer());
    const QRectF title = test::textOnStage(*prompt->title()->textRenderer());
    const QRectF message = test::textOnStage(*prompt->message());
    inMargins(title, "title");
    inMargins(message, "message");
    EXPECT_LE(title.bottom(), message.top()) << "the title runs into the message";
    // The lowest edge reached so far: first the message's, then that of each button in turn. Half
    // a pixel of overlap is let through, so with a message ending at 300 a button may start at
    // 299.5.
    double above = message.bottom();
    for (const auto& button : buttons) {
        const QRectF b = button->getBounds(nullptr);
        inMargins(b, "button");
        EXPECT_LE(above, b.top() + 0.5) << "runs into the button " << button->label().toStdString();
        ASSERT_TRUE(button->labelTextRenderer());
        const QRectF label = test::textOnStage(*button->labelTextRenderer());
        EXPECT_TRUE(b.contains(label)) << "the label leaves its button " << button->label().toStdString();
        above = b.bottom();
    }
    // The last button's lower edge must still lie inside the box; for the buttons the margin check
    // covers only the sides.
    EXPECT_LE(above, box.bottom());
}

// Builds the full product of three devices and three prompts, nine cases, so a new device or
// prompt is added in one place.
std::vector<PromptLookCase> promptLookCases()
{
    std::vector<PromptLookCase> out;
    for (const char* device : { "androidphone", "iphone4", "ipad" }) {
        out.push_back({ "optional_update", device, "show_update", "" });
        out.push_back({ "forced_update", device, "force_update", "" });
        out.push_back({ "push_alert", device, "show_popup", "Push_alert_popup" });
    }
    return out;
}

// The device joins the name because each prompt occurs three times; name and device together, such
// as push_alert_ipad, are unique.
INSTANTIATE_TEST_SUITE_P(Devices, PromptLooks, ::testing::ValuesIn(promptLookCases()),
    [](const auto& info) { return std::string(info.param.name) + "_" + info.param.device; });

} // namespace
