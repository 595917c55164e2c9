/*
 * Checks the Facebook service against a recording double of the Facebook extension. A sign-in runs
 * as a chain: login call, session open, profile request, profile answer, picture request and at
 * last USER_AVATAR_AVAILABLE. The double answers through the event loop, so tests that follow the
 * chain have to wait, while the recorded calls can be compared at once. Tests that expect a call
 * to reach the extension run init() first. The later tests report failures and cancels directly
 * and look at the log or at the event for an abandoned sign-in.
 */
#include "dravik/actions/WiredAppFixture.h"

#include "dravik/service/api/IEmailService.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/service/FacebookService.h"
#include "dravik/service/api/IFacebookService.h"

#include "platform/extensions/DesktopFacebookExtension.h"

using namespace dravik;
using platform::extensions::FacebookExtension;
using platform::extensions::FacebookExtensionEvent;

namespace {

class FacebookServiceTest : public WiredAppFixture {
protected:
    FacebookServiceTest() { record({ "LOGIN_SUCCEEDED", "REGISTRATION_FAILED", "USER_AVATAR_AVAILABLE" }); }

    std::shared_ptr<IFacebookService> service() { return get<IFacebookService>(); }
    // The extension answers the profile request with this profile.
    void answerProfile(platform::extensions::FacebookProfile profile)
    {
        facebook->profile = std::move(profile);
        // With the session already open, authenticateWithFacebook() skips the login and asks for
        // the profile at once. The answer still comes through the event loop, so callers must wait
        // before they look at the user.
        facebook->sessionOpen = true;
        service()->authenticateWithFacebook("public_profile,email");
    }
    // The event comes at the end of the chain, so the other profile values can be checked once
    // this is true. It counts from the start of the test and therefore suits the first picture
    // only.
    bool pictureStored()
    {
        return eventloop::waitUntil([&] { return count("USER_AVATAR_AVAILABLE") > 0; });
    }
    int keyLogins() const { return int(standin.requestsTo("/backend/login/key").size()); }
};

TEST_F(FacebookServiceTest, StartsFacebookOnlyWhereItIsSupported)
{
    service()->init();
    EXPECT_EQ(facebook->calls, QStringList({ "init:" + config->facebookAppID() + "|" }));
    EXPECT_TRUE(service()->isSupported());
    EXPECT_FALSE(service()->isFacebookAuthenticated());
    service()->init();
    EXPECT_EQ(facebook->calls.size(), 1);
}

TEST_F(FacebookServiceTest, OnTheDesktopFacebookIsUnsupportedAndEveryCallDoesNothing)
{
    // Replaces the recording double for this test. The function passed in decides about e-mail:
    // with false, as here, the e-mail service reports itself unsupported at the end.
    FacebookExtension::setInstance(
        std::make_shared<platform::extensions::DesktopFacebookExtension>([] { return false; }));
    service()->init();
    EXPECT_FALSE(service()->isSupported());
    EXPECT_FALSE(service()->isFacebookAuthenticated());
    service()->authenticateWithFacebook("public_profile,email");
    service()->postOnWall("t", "m", "l", "p");
    service()->logout();
    EXPECT_FALSE(get<IEmailService>()->isSupported());
}

TEST_F(FacebookServiceTest, BeforeTheExtensionIsMadeNothingIsSupported)
{
    // The fixture keeps its own pointer to the double, so the same object can be set again further
    // down. The calls in between run without an instance and must simply return.
    FacebookExtension::destroy();
    service()->init();
    EXPECT_FALSE(service()->isSupported());
    EXPECT_FALSE(service()->isFacebookAuthenticated());
    EXPECT_FALSE(get<IEmailService>()->isSupported());
    get<IEmailService>()->sendEmail("s", "b");
    service()->authenticateWithFacebook("public_profile,email");
    service()->sendInvite("t", "m");
    // Made later, it is used from then on.
    FacebookExtension::setInstance(facebook);
    service()->init();
    EXPECT_TRUE(service()->isSupported());
    // Just the init() above: the calls made without an instance were not kept and sent later.
    EXPECT_EQ(facebook->calls.size(), 1);
}

TEST_F(FacebookServiceTest, ASignInAsksForTheProfileOnlyOnceTheSessionIsOpen)
{
    service()->init();
    service()->authenticateWithFacebook("public_profile,email");
    EXPECT_EQ(facebook->calls.last(), "login:public_profile,email");
    ASSERT_TRUE(eventloop::waitUntil([&] { return !facebook->calls.filter("profile:").isEmpty(); }));
    EXPECT_EQ(
        facebook->calls.filter("profile:"), QStringList({ "profile:name,id,email,gender,timezone,picture" }));
    // Waits for the end of the chain before the list is cleared, or a late picture request could
    // land among the calls compared below.
    ASSERT_TRUE(pictureStored());

    // With a session open the profile is asked for at once, without a login.
    facebook->calls.clear();
    service()->authenticateWithFacebook("public_profile,email");
    EXPECT_EQ(facebook->calls, QStringList({ "profile:name,id,email,gender,timezone,picture" }));
}

TEST_F(FacebookServiceTest, ANewFacebookUserIsRegisteredWithTheBackend)
{
    startBackend();
    service()->init();
    answerProfile({ "Ravi", "100000000000001", "ravi@example.test", {} });
    ASSERT_TRUE(waitFor("LOGIN_SUCCEEDED"));
    EXPECT_EQ(user->name(), "Ravi");
    EXPECT_EQ(user->email(), "ravi@example.test");
    EXPECT_EQ(user->facebookId(), "100000000000001");
    ASSERT_TRUE(pictureStored());
    EXPECT_EQ(user->avatarHref(), facebook->pictureUrl);
    // The picture is asked for by the profile's id, and the url inside the answer's data becomes
    // the avatar address checked above.
    EXPECT_TRUE(facebook->calls.contains("graph:100000000000001/picture|GET|redirect=false|type=large"));
}

TEST_F(FacebookServiceTest, AKnownFacebookUserOnlyRefreshesGenderTimeZoneAndPicture)
{
    startBackend();
    service()->init();
    // The user already has the id of the profile that will arrive, which makes this a known user.
    // The name differs from the profile's "Ravi", so an overwrite would show.
    user->setFacebookId("100000000000001");
    user->setName("Kept");
    const int logins = keyLogins();
    answerProfile(
        { "Ravi", "100000000000001", "ravi@example.test", { { "gender", "male" }, { "timezone", 5.5 } } });
    ASSERT_TRUE(pictureStored());
    EXPECT_EQ(user->gender(), "male");
    EXPECT_EQ(user->timezone(), 5);
    EXPECT_EQ(user->name(), "Kept");
    EXPECT_EQ(keyLogins(), logins);
    EXPECT_EQ(count("LOGIN_SUCCEEDED"), 0);
}

struct ZoneCase {
    QVariantMap properties;
    QString gender;
    qint32 timezone;
};

TEST_F(FacebookServiceTest, GenderAndTimeZoneAsTheProfileGivesThem)
{
    service()->init();
    user->setFacebookId("100000000000001");
    // The fraction is cut off towards zero: 5.5 gives 5 and -3.5 gives -3, where rounding down
    // would give -4. A given 0 is stored as 0, and a missing property leaves the empty gender or
    // NO_TIMEZONE.
    const std::vector<ZoneCase> cases {
        { {}, "", UserDataModel::NO_TIMEZONE },
        { { { "timezone", 5.5 } }, "", 5 },
        { { { "timezone", -3.5 } }, "", -3 },
        { { { "timezone", 0 }, { "gender", "female" } }, "female", 0 },
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.timezone);
        // Events add up over the cases, so each case waits for one more than it found.
        // pictureStored() would be true at once from the second case on.
        const int pictures = count("USER_AVATAR_AVAILABLE");
        user->setGender("");
        user->setTimezone(UserDataModel::NO_TIMEZONE);
        answerProfile({ "Ravi", "100000000000001", "ravi@example.test", c.properties });
        ASSERT_TRUE(eventloop::waitUntil([&] { return count("USER_AVATAR_AVAILABLE") > pictures; }));
        EXPECT_EQ(user->gender(), c.gender);
        EXPECT_EQ(user->timezone(), c.timezone);
    }
}

TEST_F(FacebookServiceTest, AnEmptyProfileListChangesNothing)
{
    service()->init();
    // A profile answer whose list of profiles stays empty. There is no first entry to take, so the
    // name remains null and no picture is requested.
    auto reply = std::make_shared<FacebookExtensionEvent>(FacebookExtensionEvent::GRAPH_RESPONSE);
    reply->graphPath = "me";
    facebook->report(reply);
    EXPECT_TRUE(user->name().isNull());
    EXPECT_TRUE(facebook->calls.filter("graph:").isEmpty());
}

TEST_F(FacebookServiceTest, TheDialogsGetTheirValuesInTheirOrder)
{
    service()->init();
    service()->sendInvite("Title", "Message");
    service()->postOnWall("Title", "Message", "http://shop.test", "http://p.test/a.jpg");
    // mid(1) leaves out the init call. The extension's request dialog takes the message before the
    // title, the reverse of sendInvite(), while the share dialog keeps the order of postOnWall().
    EXPECT_EQ(facebook->calls.mid(1),
        QStringList({ "request:Message|Title", "share:Title|Message|http://shop.test|http://p.test/a.jpg" }));
}

TEST_F(FacebookServiceTest, LogoutEndsOnlyAnOpenSession)
{
    service()->init();
    service()->logout();
    EXPECT_EQ(facebook->calls.size(), 1);
    facebook->sessionOpen = true;
    EXPECT_TRUE(service()->isFacebookAuthenticated());
    service()->logout();
    EXPECT_EQ(facebook->calls.mid(1), QStringList({ "logout", "refresh" }));
    EXPECT_FALSE(service()->isFacebookAuthenticated());
}

struct FailureCase {
    QString type;
    QString message;
    int code;
    QString logged; // the error record's name; empty: nothing logged
};

TEST_F(FacebookServiceTest, FailuresAreLoggedAndCancelsAreSilent)
{
    service()->init();
    // A failed login or dialog is logged under its message with the code as detail, such as "Login
    // refused" with "190". A failed request is logged under its event type, and the detail carries
    // the message, here "Graph down".
    const std::vector<FailureCase> cases {
        { FacebookExtensionEvent::LOGIN_FAILED, "Login refused", 190, "Login refused" },
        { FacebookExtensionEvent::REQUEST_FAILED, "Graph down", 0, FacebookExtensionEvent::REQUEST_FAILED },
        { FacebookExtensionEvent::DIALOG_FAILED, "Dialog broke", 2, "Dialog broke" },
        { FacebookExtensionEvent::LOGIN_CANCELLED, "", 0, "" },
        { FacebookExtensionEvent::LOGGED_OUT, "", 0, "" },
        { FacebookExtensionEvent::DIALOG_CANCELLED, "", 0, "" },
        { FacebookExtensionEvent::DIALOG_FINISHED, "", 0, "" },
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        log.clear();
        auto event = std::make_shared<FacebookExtensionEvent>(c.type);
        event->errorMessage = c.message;
        event->errorCode = c.code;
        facebook->report(event);
        if (c.logged.isEmpty()) {
            EXPECT_EQ(log.count(platform::logging::Level::Error), 0);
            continue;
        }
        const QList<LogCapture::Record> errors = log.named(c.logged);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first().level, platform::logging::Level::Error);
        const auto detail = platform::logging::ErrorObject::fromParameter(errors.first().params.value(0));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->message,
            c.type == FacebookExtensionEvent::REQUEST_FAILED ? c.message : QString::number(c.code));
    }
    EXPECT_EQ(facebook->calls.size(), 1); // a logged out or cancelled login asks for nothing
}

} // namespace

namespace {

TEST_F(FacebookServiceTest, ASignInThatEndsWithoutSigningInIsAnnouncedSoTheFormsCanBeUsedAgain)
{
    service()->init();
    record({ ContextEvent::FACEBOOK_LOGIN_ABANDONED });
    struct Case {
        QString type;
        QString graphPath;
        bool abandoned;
    };
    // A failed request ends the sign-in only if it was the one for the profile. The failure under
    // "me/picture" announces nothing, so the graph path has to be compared as well as the type.
    const std::vector<Case> cases {
        { FacebookExtensionEvent::LOGIN_CANCELLED, "", true },
        { FacebookExtensionEvent::LOGIN_FAILED, "", true },
        { FacebookExtensionEvent::REQUEST_FAILED, FacebookService::GRAPH_PATH_ME, true },
        { FacebookExtensionEvent::REQUEST_FAILED, "me/picture", false },
        { FacebookExtensionEvent::LOGGED_OUT, "", false },
        { FacebookExtensionEvent::DIALOG_CANCELLED, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + " " + c.graphPath).toStdString());
        events.clear();
        auto event = std::make_shared<FacebookExtensionEvent>(c.type);
        event->graphPath = c.graphPath;
        facebook->report(event);
        EXPECT_EQ(count(ContextEvent::FACEBOOK_LOGIN_ABANDONED), c.abandoned ? 1 : 0);
    }
}

} // namespace
