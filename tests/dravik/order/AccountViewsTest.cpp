#include "support/ShellFixture.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/service/api/IEmailService.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/ShareMediators.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/LoginScreen.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/ShareScreen.h"
#include "dravik/view/components/SubmitEmail.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/mvc/MediatorMap.h"
#include "platform/ui/Alert.h"

#include <QJsonDocument>

using namespace dravik;

namespace {

// Takes the place of the mail composer, so a test can choose whether one exists and see what was
// sent.
class FakeEmailService : public IEmailService {
public:
    bool supported = true;
    QStringList sent;
    bool isSupported() const override { return supported; }
    // Adds one entry per mail, so the length of the list is the number of mails handed over.
    void sendEmail(const QString& subject, const QString&) override { sent << subject; }
};

class AccountViewsTest : public ShellFixture {
protected:
    // Brings the application to a settled state: start the shell, record, start the backend, then
    // clear. Recording has to come before the backend starts, because the wait below counts two of
    // the recorded events.
    void begin(const QString& device = "androidphone")
    {
        start(device);
        record({ EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED,
            EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED, "cancel_popup", "close_popup", "NAVIGATE_BACK",
            ShareEvent::EMAIL_SHARE, ShareEvent::FACEBOOK_SHARE, "LOGIN_SUCCEEDED", "CONFIRMATION_SENT",
            ItemLikeChangeEvent::ITEM_LIKE_CHANGE, "EMAIL_NOT_SUPPORTED", "UPDATE_CONFIG_MODEL_WITH_FLOX",
            "SHOW_OFFLINE" });
        // The backend starts, as the secondary start-up starts it.
        flox()->init();
        // Either outcome ends the start, the configuration arriving or the offline notice, so this
        // does not wait for the full timeout when the backend cannot be reached.
        until([&] { return count("UPDATE_CONFIG_MODEL_WITH_FLOX") + count("SHOW_OFFLINE") > 0; });
        seconds(0.5);
        // Tests can then count from zero, whatever the start-up raised.
        events.clear();
    }
    // Returns null when no pop-up opened or when it is of another type, so callers assert the
    // result before using it.
    std::shared_ptr<SubmitEmail> openPopup()
    {
        dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_EMAIL_REGISTER));
        seconds(0.5);
        return std::dynamic_pointer_cast<SubmitEmail>(panel->popupRoot()->currentPopup());
    }
    std::shared_ptr<ShareScreen> openShare()
    {
        dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_SHARE));
        seconds(0.5);
        return std::dynamic_pointer_cast<ShareScreen>(panel->popupRoot()->currentPopup());
    }
    // A template because the screen and the pop-up offer the same input accessors. The name is
    // fixed, since the tests using this vary only address and password.
    template <class Form> void fillIn(const std::shared_ptr<Form>& form, const QString& email, const QString& password)
    {
        form->inputEmail()->setText(email);
        form->inputName()->setText("Asha K");
        form->inputPassword()->setText(password);
    }
    // Lists the inputs showing an error in a fixed order, email, name, password, so the result can
    // be compared with a plain list.
    template <class Form> static QStringList marks(const std::shared_ptr<Form>& f)
    {
        QStringList out;
        if (f->inputEmail()->error())
            out << "email";
        if (f->inputName()->error())
            out << "name";
        if (f->inputPassword()->error())
            out << "password";
        return out;
    }
    // Draws one frame before each look at the condition, so the views move on while the backend's
    // answers come in. A result of false means the time ran out.
    bool until(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return standinWaitUntil([&] {
            frames(1);
            return done();
        }, timeoutMs);
    }
    // Presses the first button of the alert being shown and lets it close. The assertions leave
    // only this method, not the calling test, so a missing alert is reported while the test
    // carries on.
    void pressOk()
    {
        const auto alert = panel->alertRoot()->currentAlert();
        ASSERT_TRUE(alert);
        ASSERT_FALSE(alert->buttons().empty());
        tap(*alert->buttons().front());
        seconds(0.5);
    }
    // Joins the analytics lines, the path, query and body of each server request, and the log
    // messages with their parameters into one text. A test can then show with a single search that
    // a password appears in none of them.
    QString everythingLogged() const
    {
        QString all = analyticsLines();
        for (const auto& r : standin.requests())
            all += QString::fromUtf8(r.path + r.query + r.body);
        for (const auto& r : log.records())
            all += r.message + QString::fromUtf8(QJsonDocument::fromVariant(r.params).toJson());
        return all;
    }
};

struct SignInCase {
    const char* name;
    const char* email;
    const char* userName;
    const char* password;
    // The inputs that must show an error, in the order used by marks; empty when the form is valid
    // and must be sent.
    QStringList marked;
};
// GoogleTest prints parameters through this function. Without it a failing case would be shown as
// raw bytes instead of its name.
void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.name; }

class SignInValidation : public AccountViewsTest, public ::testing::WithParamInterface<SignInCase> { };

// Sending and marking exclude each other. "asha@" marks the address alone and sends nothing, while
// the valid form marks nothing, sends one request and is covered until the answer comes.
TEST_P(SignInValidation, MarksTheFailingInputsAndSendsNothing)
{
    const auto& c = GetParam();
    begin();
    show(ScreensNames::LOGIN_SCREEN);
    auto screen = activeScreen<LoginScreen>();
    ASSERT_TRUE(screen);
    screen->inputEmail()->setText(c.email);
    screen->inputName()->setText(c.userName);
    screen->inputPassword()->setText(c.password);
    tap(*screen->loginButton());
    EXPECT_EQ(marks(screen), c.marked);
    EXPECT_EQ(count(EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED), c.marked.isEmpty() ? 1 : 0);
    EXPECT_EQ(screen->isCovered(), c.marked.isEmpty());
}

// The lambda turns each case name into part of the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Forms, SignInValidation,
    ::testing::Values(SignInCase { "Empty", "", "", "", { "email", "name", "password" } },
        SignInCase { "BadAddress", "asha@", "Asha", "pw-Secret9", { "email" } },
        SignInCase { "NoPassword", "asha@example.test", "Asha", "", { "password" } },
        SignInCase { "Valid", "asha@example.test", "Asha", "pw-Secret9", {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountViewsTest, TheScreenLeadsBackAfterASignInAndIsGivenBackAfterARefusal)
{
    begin();
    // Shown first so the history holds a screen for the sign-in to lead back to.
    show(ScreensNames::CATEGORY_SCREEN, "Rings");
    show(ScreensNames::LOGIN_SCREEN);
    auto screen = activeScreen<LoginScreen>();
    ASSERT_TRUE(screen);
    fillIn(screen, "order.buyer@example.test", "pw-Secret9");
    tap(*screen->loginButton());
    // The cover must be there as soon as the button is tapped, before any answer, or a second tap
    // could send the form again.
    ASSERT_TRUE(screen->isCovered());
    // A new address is an account to confirm first: the form is given back, with no way back pending.
    ASSERT_TRUE(until([&] { return count("CONFIRMATION_SENT") == 1; }));
    EXPECT_FALSE(screen->isCovered());
    // Signing in from the screen leaves a step back waiting for the alert's OK. With the account
    // still unconfirmed that step has to be gone, or this OK would leave the form.
    EXPECT_FALSE(get<UserActionModel>()->popupCloseAction());
    pressOk();
    EXPECT_EQ(count("NAVIGATE_BACK"), 0);

    // Confirmed, the same sign-in succeeds, and its alert's OK leads back.
    standin.confirmEmail("order.buyer@example.test");
    // The form kept its inputs, so the same tap sends the same address and password.
    tap(*screen->loginButton());
    ASSERT_TRUE(until([&] { return count("LOGIN_SUCCEEDED") == 1; }));
    seconds(0.5);
    pressOk();
    EXPECT_EQ(count("NAVIGATE_BACK"), 1);
    // The screen change takes time; the sign-in screen remains the active one until it has
    // finished.
    seconds(0.6);
    EXPECT_FALSE(activeScreen<LoginScreen>());
    EXPECT_FALSE(everythingLogged().contains("pw-Secret9"));
}

TEST_F(AccountViewsTest, ThePopUpSignsInAndOkRunsTheOpenersLikeOnce)
{
    begin();
    // The account exists and is confirmed.
    flox()->registerUserWithEmail("pop.buyer@example.test", "pw-Secret9", true, "Asha K");
    ASSERT_TRUE(until([&] { return count("CONFIRMATION_SENT") == 1; }));
    standin.confirmEmail("pop.buyer@example.test");
    // Closes the alert left by the registration, so the later pressOk meets the alert of the
    // sign-in and not this one.
    panel->alertRoot()->close();
    frames(2);
    // A like that needed the sign-in waits for it.
    auto like = std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE,
        std::make_shared<ItemVO>(QJsonObject { { "id", "A17" }, { "enabled", "1" } }), true);
    // The action is set before the pop-up opens, the way an opener leaves it, and has to survive
    // the failed submit of the empty form below.
    get<UserActionModel>()->setPopupCloseAction(like);
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    tap(*popup->submitButton());
    EXPECT_EQ(marks(popup), (QStringList { "email", "name", "password" }));
    fillIn(popup, "pop.buyer@example.test", "pw-Secret9");
    tap(*popup->submitButton());
    ASSERT_TRUE(popup->isCovered());
    // The cover takes the touches of the close button.
    tap(*popup->closeButton());
    // A tap that reached the close button would raise cancel_popup, so zero shows that the cover
    // is above the button and not just above the inputs.
    EXPECT_EQ(count("cancel_popup"), 0);
    ASSERT_TRUE(until([&] { return count("LOGIN_SUCCEEDED") == 1; }));
    seconds(0.5);
    // Success closes the pop-up by itself; the waiting like runs only afterwards, with the alert's
    // OK.
    EXPECT_FALSE(panel->popupRoot()->currentPopup());
    // Only the difference made by OK matters, so likes recorded earlier do not upset the check.
    const int likesBefore = count(ItemLikeChangeEvent::ITEM_LIKE_CHANGE);
    pressOk();
    EXPECT_EQ(count(ItemLikeChangeEvent::ITEM_LIKE_CHANGE), likesBefore + 1);
    seconds(1);
    // Looked at again a second later, because an action left in the model could run a second time
    // after the first.
    EXPECT_EQ(count(ItemLikeChangeEvent::ITEM_LIKE_CHANGE), likesBefore + 1);
    EXPECT_FALSE(everythingLogged().contains("pw-Secret9"));
}

TEST_F(AccountViewsTest, AFacebookSignInFromTheScreenLeadsBack)
{
    begin();
    facebook->profile = { "100000000000001", "fb.buyer@example.test", "Asha K", standin.facebookToken("100000000000001") };
    show(ScreensNames::CATEGORY_SCREEN, "Rings");
    show(ScreensNames::LOGIN_SCREEN);
    auto screen = activeScreen<LoginScreen>();
    ASSERT_TRUE(screen);
    tap(*screen->facebookButton());
    ASSERT_TRUE(until([&] { return count("LOGIN_SUCCEEDED") == 1; }));
    EXPECT_EQ(user->facebookId(), "100000000000001");
    seconds(0.5);
    pressOk();
    EXPECT_EQ(count("NAVIGATE_BACK"), 1);
    seconds(0.6);
    EXPECT_FALSE(activeScreen<LoginScreen>());
}

TEST_F(AccountViewsTest, AFacebookSignInThatEndsWithoutSigningInUncoversTheForms)
{
    begin();
    facebook->supported = true;
    // With an empty profile the fake leaves the request open, so the form stays covered until the
    // test reports the sign-in as abandoned.
    facebook->profile = {};
    show(ScreensNames::LOGIN_SCREEN);
    auto screen = activeScreen<LoginScreen>();
    ASSERT_TRUE(screen);
    // The Facebook button works with the inputs empty.
    tap(*screen->facebookButton());
    EXPECT_EQ(count(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED), 1);
    ASSERT_TRUE(screen->isCovered());
    // The step back is already waiting at this point. Abandoning the sign-in must remove it, or
    // the next alert's OK would run it.
    ASSERT_TRUE(get<UserActionModel>()->popupCloseAction());
    dispatch(std::make_shared<ContextEvent>(ContextEvent::FACEBOOK_LOGIN_ABANDONED));
    frames(1);
    EXPECT_FALSE(screen->isCovered());
    EXPECT_FALSE(get<UserActionModel>()->popupCloseAction());

    // The pop-up too, and the action its opener waited for is dropped.
    auto like = std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE,
        std::make_shared<ItemVO>(QJsonObject { { "id", "A17" } }), true);
    // This time the action belongs to the opener and not to the form, and it has to be dropped
    // just the same.
    get<UserActionModel>()->setPopupCloseAction(like);
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    tap(*popup->facebookButton());
    ASSERT_TRUE(popup->isCovered());
    dispatch(std::make_shared<ContextEvent>(ContextEvent::FACEBOOK_LOGIN_ABANDONED));
    frames(1);
    EXPECT_FALSE(popup->isCovered());
    EXPECT_FALSE(get<UserActionModel>()->popupCloseAction());
    // Proves that the cover is really gone: the same tap is swallowed while the pop-up is covered.
    tap(*popup->closeButton());
    EXPECT_EQ(count("cancel_popup"), 1);
}

struct FacebookUnsupportedCase {
    const char* name;
    bool popup;
    // Has a meaning only together with popup: leave by a tap beside the pop-up instead of its
    // close button.
    bool leaveByOverlay;
};
void PrintTo(const FacebookUnsupportedCase& c, std::ostream* os) { *os << c.name; }

class FacebookUnsupported : public AccountViewsTest, public ::testing::WithParamInterface<FacebookUnsupportedCase> { };

// Where Facebook cannot sign in (every desktop), its alert comes inside the request: the form is
// given back all the same, and the pop-up can be closed again.
TEST_P(FacebookUnsupported, GivesTheFormBack)
{
    const auto& c = GetParam();
    begin();
    facebook->supported = false;
    // Recorded in addition to the list in begin, which does not contain this event.
    record({ "FB_NOT_SUPPORTED" });
    std::shared_ptr<LoginScreen> screen;
    std::shared_ptr<SubmitEmail> popup;
    if (c.popup) {
        popup = openPopup();
        ASSERT_TRUE(popup);
        tap(*popup->facebookButton());
    } else {
        show(ScreensNames::CATEGORY_SCREEN, "Rings");
        show(ScreensNames::LOGIN_SCREEN);
        screen = activeScreen<LoginScreen>();
        ASSERT_TRUE(screen);
        tap(*screen->facebookButton());
    }
    // Read straight after the tap without a wait, since the refusal comes while the request is
    // still being made.
    EXPECT_EQ(count("FB_NOT_SUPPORTED"), 1);
    // Exactly one of the two pointers is set, depending on the case, and the check picks that one.
    // It is made before the alert is dismissed, so the form must be free without any help from OK.
    EXPECT_FALSE(popup ? popup->isCovered() : screen->isCovered()) << "covered for good";
    seconds(0.5);
    pressOk();
    if (!c.popup) {
        // The shopper may try the e-mail sign-in instead.
        seconds(0.6);
        // Compares the pointers, so it must be the same screen still in place and not a new one
        // with its inputs lost.
        EXPECT_EQ(activeScreen<LoginScreen>(), screen);
        EXPECT_EQ(count("NAVIGATE_BACK"), 0);
        EXPECT_FALSE(get<UserActionModel>()->popupCloseAction());
        return;
    }
    ASSERT_EQ(panel->popupRoot()->currentPopup(), popup);
    if (c.leaveByOverlay) {
        const auto overlay = panel->popupRoot()->overlayOf(popup.get());
        ASSERT_TRUE(overlay);
        // Four units inside the overlay's corner lies beside the pop-up, so the overlay takes the
        // tap. The point is in stage coordinates.
        tap(overlay->getBounds(nullptr).topLeft() + QPointF(4, 4));
    } else {
        tap(*popup->closeButton());
        EXPECT_EQ(count("cancel_popup"), 1);
    }
    seconds(0.5);
    EXPECT_FALSE(panel->popupRoot()->currentPopup());
}

INSTANTIATE_TEST_SUITE_P(Forms, FacebookUnsupported,
    ::testing::Values(FacebookUnsupportedCase { "Screen", false, false },
        FacebookUnsupportedCase { "PopupCloseButton", true, false },
        FacebookUnsupportedCase { "PopupOverlay", true, true }),
    [](const auto& info) { return std::string(info.param.name); });

// A Facebook sign-in that never completes: the request goes out and nothing comes back until
// the test says the shopper cancelled it.
class SilentFacebook : public FakeFacebookService {
public:
    // Notes the call and gives no answer, which leaves the share waiting until the test ends the
    // sign-in.
    void authenticateWithFacebook(const QString& permissions) override { calls << "login:" + permissions; }
};

struct AbandonedShareCase {
    const char* name;
    // Chooses how the sign-in ends: false lets the service refuse it with an alert, true lets it
    // start and then be cancelled.
    bool supported;
};
void PrintTo(const AbandonedShareCase& c, std::ostream* os) { *os << c.name; }

class AbandonedShare : public AccountViewsTest, public ::testing::WithParamInterface<AbandonedShareCase> { };

// A Facebook share whose sign-in was not supported or was cancelled, its pop-up closed, is gone:
// the next alert's OK (signing out, say) shares nothing.
TEST_P(AbandonedShare, NeverRunsOnALaterAlert)
{
    const auto& c = GetParam();
    begin();
    auto silent = std::make_shared<SilentFacebook>();
    silent->supported = c.supported;
    // Replaces the service before the share is opened and tapped, so the sign-in request goes to
    // the silent one.
    context->injector().mapValue<IFacebookService>(silent);
    // Signed in by e-mail but without a Facebook id: the share button is visible, yet the share
    // still has to wait for a Facebook sign-in.
    user->setEmail("asha@example.test");
    user->setIsSignedIn(true);
    auto share = openShare();
    ASSERT_TRUE(share);
    tap(*share->facebookShareButton());
    EXPECT_EQ(count(ShareEvent::FACEBOOK_SHARE), 1);
    if (c.supported) {
        // Makes sure the sign-in really went out. If it had not, cancelling it would prove
        // nothing.
        ASSERT_EQ(silent->calls.size(), 1);
        dispatch(std::make_shared<ContextEvent>(ContextEvent::FACEBOOK_LOGIN_ABANDONED));
        frames(1);
    } else {
        seconds(0.5);
        pressOk();
    }
    tap(*share->closeButton());
    seconds(0.5);
    // Checked once the pop-up has closed: whichever way the sign-in ended, no action may be left
    // in the model.
    EXPECT_FALSE(get<UserActionModel>()->popupCloseAction());
    // Any alert with an OK button would do. If the share were still waiting, this OK would run it
    // and the count below would become 2.
    dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGOUT));
    seconds(0.5);
    pressOk();
    seconds(0.5);
    EXPECT_EQ(count(ShareEvent::FACEBOOK_SHARE), 1) << "the abandoned share ran again";
    EXPECT_FALSE(panel->popupRoot()->currentPopup());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AbandonedShare,
    ::testing::Values(AbandonedShareCase { "NotSupported", false }, AbandonedShareCase { "Cancelled", true }),
    [](const auto& info) { return std::string(info.param.name); });

// A sign-in sent before the backend has started, with no player yet: it ends refused, and the
// form is given back rather than left covered.
TEST_F(AccountViewsTest, ASignInBeforeTheBackendHasAPlayerEndsRefused)
{
    // Uses start and not begin, because begin would start the backend. The events to watch
    // therefore have to be recorded here as well.
    start();
    record({ "REGISTRATION_FAILED", "LOGIN_SUCCEEDED", "CONFIRMATION_SENT", "NAVIGATE_BACK" });
    show(ScreensNames::CATEGORY_SCREEN, "Rings");
    show(ScreensNames::LOGIN_SCREEN);
    auto screen = activeScreen<LoginScreen>();
    ASSERT_TRUE(screen);
    fillIn(screen, "early.buyer@example.test", "pw-Secret9");
    tap(*screen->loginButton());
    // Waits for any of the three possible endings, so a wrong one shows up in the checks below at
    // once and not as a timeout.
    until([&] { return count("REGISTRATION_FAILED") + count("LOGIN_SUCCEEDED") + count("CONFIRMATION_SENT") > 0; }, 2000);
    EXPECT_EQ(count("REGISTRATION_FAILED"), 1);
    EXPECT_FALSE(screen->isCovered());
    seconds(0.5);
    pressOk();
    seconds(0.6);
    // Refused, the sign-in screen stays, to be tried again.
    EXPECT_EQ(activeScreen<LoginScreen>(), screen);
    EXPECT_EQ(count("NAVIGATE_BACK"), 0);
}

struct ShareCase {
    const char* name;
    const char* email;
    const char* facebookId;
    // True when the share button must be the visible one, false when it must be the Facebook login
    // button.
    bool shareButton;
};
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class ShareButtons : public AccountViewsTest, public ::testing::WithParamInterface<ShareCase> { };

TEST_P(ShareButtons, OneFacebookButtonShowsAndBothShare)
{
    const auto& c = GetParam();
    begin();
    user->setEmail(c.email);
    // Looks at the first character of the address, so an empty string means not signed in. In the
    // ByFacebook case the id alone is enough for the share button.
    user->setIsSignedIn(*c.email != 0);
    user->setFacebookId(c.facebookId);
    auto share = openShare();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->facebookShareButton()->visible(), c.shareButton);
    EXPECT_EQ(share->facebookLoginButton()->visible(), !c.shareButton);
    // Taps whichever button is visible; either one must raise the share exactly once.
    tap(c.shareButton ? *share->facebookShareButton() : *share->facebookLoginButton());
    EXPECT_EQ(count(ShareEvent::FACEBOOK_SHARE), 1);
    // Without a Facebook id the share waits for the Facebook sign-in, for an e-mail user too.
    if (!*c.facebookId) {
        EXPECT_EQ(count(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Users, ShareButtons,
    ::testing::Values(ShareCase { "SignedOut", "", "", false },
        ShareCase { "ByEmail", "asha@example.test", "", true },
        ShareCase { "ByFacebook", "", "100000000000001", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountViewsTest, SigningOutShowsTheLoginButtonAgain)
{
    begin();
    user->setEmail("asha@example.test");
    user->setIsSignedIn(true);
    auto share = openShare();
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->facebookShareButton()->visible());
    // Raised while the pop-up is open, so the buttons must swap in the view already shown and not
    // just when it is next opened.
    dispatch(std::make_shared<ContextEvent>(ContextEvent::LOGOUT_TRIGGERED));
    seconds(0.5);
    EXPECT_TRUE(share->facebookLoginButton()->visible());
    EXPECT_FALSE(share->facebookShareButton()->visible());
}

TEST_F(AccountViewsTest, EmailShareWithAndWithoutAComposer)
{
    begin();
    auto composer = std::make_shared<FakeEmailService>();
    // Mapped before the share opens, so that the tap on the e-mail button reaches this composer.
    context->injector().mapValue<IEmailService>(composer);
    auto share = openShare();
    ASSERT_TRUE(share);
    tap(*share->emailButton());
    seconds(0.5);
    EXPECT_EQ(composer->sent.size(), 1);
    EXPECT_FALSE(panel->popupRoot()->currentPopup());

    // From here on no composer exists. The same tap must send nothing more, keep the share open
    // and explain itself with an alert.
    composer->supported = false;
    share = openShare();
    tap(*share->emailButton());
    seconds(0.5);
    EXPECT_EQ(composer->sent.size(), 1);
    EXPECT_EQ(count("EMAIL_NOT_SUPPORTED"), 1);
    // Compares with the pop-up opened for this second try, so it must not have been closed and
    // replaced.
    EXPECT_EQ(panel->popupRoot()->currentPopup(), share);
    EXPECT_TRUE(panel->alertRoot()->currentAlert());
}

TEST_F(AccountViewsTest, ShownAsTheShareScreenItsCloseButtonGoesBack)
{
    begin();
    // Gives the history a screen to return to before the share is shown.
    show(ScreensNames::CATEGORY_SCREEN, "Rings");
    show(ScreensNames::SHARE_SCREEN);
    auto share = activeScreen<ShareScreen>();
    ASSERT_TRUE(share);
    // The same view raises cancel_popup when it is a pop-up. As a screen there is no pop-up to
    // cancel, so it must step back instead.
    tap(*share->closeButton());
    EXPECT_EQ(count("NAVIGATE_BACK"), 1);
    EXPECT_EQ(count("cancel_popup"), 0);
}

TEST_F(AccountViewsTest, TheCouponRequestsThreeButtons)
{
    begin();
    auto request = std::make_shared<RequestCoupon>();
    // Put straight on the stage, since the test needs the view and not the way it is reached.
    runtime->stage()->addChild(request);
    frames(2);
    // The mediator is what turns the taps into events. Without it the counts below would stay at
    // zero for a reason unrelated to the buttons.
    ASSERT_TRUE(context->mediatorMap().mediatorOf(request.get()));

    // Each opens what it asks for (the sign-in pop-up, Facebook's answer); that goes before the next tap.
    const auto clear = [&] {
        dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
        seconds(0.5);
    };
    tap(*request->closeButton());
    tap(*request->emailButton());
    clear();
    tap(*request->facebookLoginButton());
    clear();
    // Counted after all three taps, so a button raising another button's event as well would show
    // up as a 2.
    EXPECT_EQ(count(EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED), 1);
    EXPECT_EQ(count(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED), 1);
    EXPECT_EQ(count("cancel_popup"), 1);
    runtime->stage()->removeChild(request, true);
}

// Saves pictures of the account views on each device and checks their layout, so a control that
// overlaps or leaves the screen fails even if nobody looks at the pictures.
class AccountPictures : public AccountViewsTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(AccountPictures, SignInScreenPopUpAndShare)
{
    const QString device = GetParam();
    begin(device);
    show(ScreensNames::LOGIN_SCREEN);
    save("sign-in-screen-" + device);
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    save("sign-in-popup-" + device);
    // Inside the pop-up, in order, the column in the middle of the room above the login button.
    const auto on = [](const auto& control) { return control->getBounds(nullptr); };
    const QRectF box = on(popup);
    EXPECT_TRUE(QRectF(0, 0, profile.screenWidth, profile.screenHeight).contains(box));
    const QRectF close = on(popup->closeButton());
    const QRectF facebook = on(popup->facebookButton());
    const QRectF password = on(popup->inputPassword());
    const QRectF login = on(popup->submitButton());
    EXPECT_TRUE(box.contains(close) && box.contains(facebook) && box.contains(password) && box.contains(login));
    EXPECT_GE(facebook.top(), close.bottom()) << "the column runs under the close button";
    EXPECT_LE(on(popup->inputEmail()).bottom(), on(popup->inputName()).top());
    EXPECT_LE(on(popup->inputName()).bottom(), password.top());
    EXPECT_LE(password.bottom(), login.top()) << "the password runs into the login button";
    // The room above starts at the lower of two edges, the close button's bottom or three control
    // sizes below the top of the pop-up. If those were 90 and 110 and the Facebook button began at
    // 150, the room above would be 150 - 110 = 40, and the room below the password would have to
    // match it.
    const double above = facebook.top() - std::max(close.bottom(), box.top() + 3 * DravikTheme::controlSize);
    const double below = login.top() - password.bottom();
    // A difference of up to 2 is accepted, so that rounding positions does not fail the check.
    EXPECT_NEAR(above, below, 2) << "the column is not in the middle: " << above << " above, " << below << " below";
    fillIn(popup, "pop.buyer@example.test", "pw-Secret9");
    tap(*popup->submitButton());
    frames(2);
    ASSERT_TRUE(popup->isCovered());
    save("sign-in-popup-covered-" + device);
    // Closing by event works while the form is covered, where a tap on the close button would be
    // swallowed.
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
    seconds(0.5);
    openShare();
    save("share-popup-" + device);
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
    seconds(0.5);
    // Shown as a screen under the header, the same square with its buttons.
    show(ScreensNames::SHARE_SCREEN);
    seconds(0.5);
    save("share-screen-" + device);
    auto screen = activeScreen<ShareScreen>();
    ASSERT_TRUE(screen);
    const QRectF header = panel->header->getBounds(nullptr);
    // The Facebook login button is the one checked because this user has neither an address nor a
    // Facebook id set by the test.
    for (const auto& control : { screen->closeButton(), screen->emailButton(), screen->facebookLoginButton() }) {
        const QRectF r = control->getBounds(nullptr);
        // The label is added to the message so that a failure tells which of the controls is out
        // of place.
        EXPECT_GE(r.top(), header.bottom()) << control->label().toStdString();
        EXPECT_LE(r.bottom(), profile.screenHeight) << control->label().toStdString();
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), profile.screenWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, AccountPictures, ::testing::Values("androidphone", "iphone4", "ipad"));

} // namespace
