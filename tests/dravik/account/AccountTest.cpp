#include "AppFixture.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/view/consts/ScreensNames.h"

#include <QJsonDocument>

using namespace dravik;

namespace {

// sequence() is compared as one whole string, so a type added here that fires during such a flow
// also has to be added to the expected text.
const QStringList Watched {
    "LOGIN_SUCCEEDED",      "STARTUP_LOGIN_SUCCEEDED", "CONFIRMATION_SENT",    "REGISTRATION_FAILED",
    "EMAIL_NOT_VERIFIED",   "SHOW_LOGIN_SUCCESS",      "SHOW_VERIFICATION",    "SHOW_LOGOUT",
    "USER_DATA_LIKES_LOAD", "USER_LIKES_UPDATE",       "LOAD_FRESH_ITEMS_LIST", "FB_NOT_SUPPORTED",
    "SHOW_OFFLINE",         "UPDATE_CONFIG_MODEL_WITH_FLOX", "show_popup",
};
// The possible ends of a sign-in attempt. waitForOneOf() returns the earliest recorded event found
// in this list, whatever the order of the entries here.
const QStringList SignInOutcomes { "LOGIN_SUCCEEDED", "CONFIRMATION_SENT", "REGISTRATION_FAILED" };

class Account : public AppFixture {
protected:
    // Launches the app and starts the backend, as the secondary start-up does.
    void launch(const QString& backendUrl = {})
    {
        // run() replaces the context and empties the events, so recording starts after it. It has
        // to be on before init(), because a kept user is announced inside that call.
        run(backendUrl);
        record(Watched);
        flox()->init();
        // The configuration answers first, so that it never lands among a test's events.
        ASSERT_FALSE(waitForOneOf({ "UPDATE_CONFIG_MODEL_WITH_FLOX", "SHOW_OFFLINE" }).isEmpty());
    }

    QString sequence() const { return eventTypes().join(' '); }

    // Returns the outcome's type, or an empty string when none arrives in time. Clearing first
    // keeps the outcome of an earlier attempt from ending the wait at once.
    QString submitEmail(const QString& email, const QString& password, const QString& name = "Tester")
    {
        events.clear();
        dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, email, password, name));
        return waitForOneOf(SignInOutcomes);
    }

    // LOGIN_SUCCEEDED comes before the likes are loaded. Waiting for USER_LIKES_UPDATE as well
    // lets the caller compare the full sequence, or clear the events, without a late one slipping
    // in.
    void signInAsAsha()
    {
        ASSERT_EQ(submitEmail("asha@example.test", "secret1"), "LOGIN_SUCCEEDED");
        ASSERT_TRUE(waitFor("USER_LIKES_UPDATE"));
    }

    // Keeps the order of the model, so a comparison checks the order of the likes and shows
    // duplicates too.
    QStringList likeIds() const
    {
        QStringList ids;
        for (const auto& item : *user->likes())
            ids << item->id();
        return ids;
    }

    // Every body the stand-in received for player records.
    QList<standin::LoggedRequest> playerSaves() const { return standin.requestsTo("/backend/players"); }
};

TEST_F(Account, SignUpWaitsForTheConfirmationThenTheRecheckSignsInAndLoadsTheLikes)
{
    launch();
    ASSERT_EQ(submitEmail("new@example.test", "pw-new", "Nila"), "CONFIRMATION_SENT");
    EXPECT_TRUE(user->isSignedIn());
    EXPECT_FALSE(user->isEmailVerified());
    EXPECT_EQ(user->email(), "new@example.test");
    EXPECT_EQ(count("SHOW_LOGIN_SUCCESS"), 0);
    // The save travels apart from the sign-up's answer, so the outcome event does not prove that
    // the record has arrived. The empty check comes first because last() needs an element.
    ASSERT_TRUE(standinWaitUntil([&] { return !playerSaves().isEmpty() && playerSaves().last().status == 200; }));
    EXPECT_EQ(standin.server().backend().player(user->floxID())->value("email").toString(), "new@example.test");

    // Not confirmed yet: the re-check says so.
    events.clear();
    flox()->forceCheckEmailVerified();
    ASSERT_TRUE(waitFor("SHOW_VERIFICATION"));
    // A command runs, with what it raises, before the other listeners of its event.
    EXPECT_EQ(sequence(), "SHOW_VERIFICATION EMAIL_NOT_VERIFIED");

    ASSERT_TRUE(standin.confirmEmail("new@example.test"));
    events.clear();
    flox()->forceCheckEmailVerified();
    // The last of the four expected events, so the sequence is complete when it is compared.
    ASSERT_TRUE(waitFor("USER_LIKES_UPDATE"));
    EXPECT_EQ(sequence(), "SHOW_LOGIN_SUCCESS LOGIN_SUCCEEDED USER_DATA_LIKES_LOAD USER_LIKES_UPDATE");
    EXPECT_TRUE(user->isSignedIn());
    EXPECT_TRUE(user->isEmailVerified());
    EXPECT_EQ(push->calls.last(), "EMAIL=new@example.test");
    EXPECT_EQ(deepLinks->calls.last(), "user:" + user->floxID());
    ASSERT_TRUE(standinWaitUntil([&] { return !standin.requestsTo("/api/user/" + user->floxID()).isEmpty(); }));
}

// A refused sign-in has to undo what it tried in three places: the user model, the backend
// client's current user and the player kept on the device.
TEST_F(Account, AWrongPasswordFailsAndLeavesTheGuestAsItWas)
{
    launch();
    const QString guestId = user->floxID();
    ASSERT_FALSE(guestId.isEmpty());
    ASSERT_EQ(submitEmail("asha@example.test", "wrong-password"), "REGISTRATION_FAILED");

    EXPECT_FALSE(user->isSignedIn());
    EXPECT_FALSE(user->isEmailVerified());
    // isNull() is stricter than isEmpty(): an e-mail set back to "" would fail here, since the
    // guest had none at all.
    EXPECT_TRUE(user->email().isNull());
    EXPECT_TRUE(user->name().isNull());
    EXPECT_EQ(user->floxID(), guestId);
    EXPECT_FALSE(wrapper().userHasEmail());
    EXPECT_TRUE(wrapper().currentUser()->password().isEmpty());
    // There is no event to wait for when nothing should happen, so the loop runs for a while to
    // give a stray save the chance to show up.
    eventloop::pumpFor(50);
    EXPECT_TRUE(playerSaves().isEmpty()) << "nothing of the tried identity is saved";

    // Nor is it kept on the device: the next run starts as the same plain guest.
    launch();
    EXPECT_EQ(user->floxID(), guestId);
    EXPECT_FALSE(user->isSignedIn());
    EXPECT_EQ(count("STARTUP_LOGIN_SUCCEEDED"), 0);
}

TEST_F(Account, AConfirmedAccountSignsInAndItsLikesMergeOnce)
{
    launch();
    signInAsAsha();
    EXPECT_EQ(user->floxID(), "a5a0a5a0a5a0a5a0a5a0a001");
    EXPECT_EQ(user->name(), "Asha");
    EXPECT_TRUE(user->isSignedIn());
    EXPECT_TRUE(user->isEmailVerified());
    // Three ids without repeats, and a single USER_LIKES_UPDATE in the sequence below, show that
    // the merge ran once.
    EXPECT_EQ(likeIds(), (QStringList { "A17", "42", "R08" }));
    EXPECT_EQ(sequence(), "SHOW_LOGIN_SUCCESS LOGIN_SUCCEEDED USER_DATA_LIKES_LOAD USER_LIKES_UPDATE");
    EXPECT_EQ(push->calls.last(), "EMAIL=asha@example.test");
}

TEST_F(Account, FacebookSignInProvesTheIdWithItsTokenAndAFailureRestoresTheGuest)
{
    struct Case {
        const char* what;
        QString id;
        QString email;
        QString token;
        const char* outcome;
        bool signedIn;
        bool verified;
    };
    // The second case separates the two flags: without an e-mail the player is verified but does
    // not count as signed in. The third pairs the id ending in 1 with the token issued for the id
    // ending in 2, so the backend has to compare the two to refuse it.
    const Case cases[] = {
        { "profile with e-mail", "100000000000001", "ravi@example.test", standin.facebookToken("100000000000001"),
          "LOGIN_SUCCEEDED", true, true },
        { "profile without e-mail", "100000000000002", QString(), standin.facebookToken("100000000000002"),
          "LOGIN_SUCCEEDED", false, true },
        { "id without its token", "100000000000001", "ravi@example.test", standin.facebookToken("100000000000002"),
          "REGISTRATION_FAILED", false, false },
        { "refused key", "100000000000999", "x@example.test", standin.facebookToken("100000000000999"),
          "REGISTRATION_FAILED", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launch();
        const QString guestId = user->floxID();
        // Set after launch(), which makes a new Facebook double with an empty profile.
        facebook->profile = { c.id, c.email, "FB User", c.token };
        events.clear();
        dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED, "", ""));
        EXPECT_EQ(facebook->calls.last(), "login:public_profile,email");
        ASSERT_EQ(waitForOneOf(SignInOutcomes), c.outcome);
        EXPECT_EQ(user->isSignedIn(), c.signedIn);
        EXPECT_EQ(user->isEmailVerified(), c.verified);
        // A likes load would start after the outcome, so the loop runs on before its absence is
        // checked.
        eventloop::pumpFor(50);
        EXPECT_EQ(count("USER_DATA_LIKES_LOAD"), 0) << "a Facebook sign-in loads no likes";
        if (c.verified) {
            EXPECT_EQ(user->facebookId(), c.id);
            // A null e-mail adds nothing to the text: the second case expects
            // "FB_ID=100000000000002,EMAIL=".
            EXPECT_EQ(push->calls.last(), "FB_ID=" + c.id + ",EMAIL=" + c.email);
        } else {
            EXPECT_EQ(user->floxID(), guestId);
            EXPECT_TRUE(user->facebookId().isEmpty());
            EXPECT_FALSE(wrapper().userHasEmail());
        }
        // The player outlives the launch, so without this the next case would start with the
        // Facebook id of this one, and the double skips the sign-in when an id is already set.
        flox()->logout();
    }
}

TEST_F(Account, TheSmallAccountCommandsRaiseWhatTheViewsListenFor)
{
    struct Case {
        platform::mvc::EventPtr event;
        const char* raised;
        const char* facebookCall;
    };
    // An empty string means that nothing is raised, or that Facebook is not called. The invite
    // stands last because it starts a backend login whose answer arrives after the loop.
    const Case cases[] = {
        { std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED, "", ""), "show_popup", "" },
        { std::make_shared<ContextEvent>(ContextEvent::LOGIN_TRIGGERED), "show_popup", "" },
        { std::make_shared<ContextEvent>(ContextEvent::EMAIL_NOT_VERIFIED), "SHOW_VERIFICATION", "" },
        { std::make_shared<ContextEvent>(ContextEvent::CONFIRMATION_SENT), "", "" },
        // Without a Facebook session the invite asks for the Facebook sign-in first.
        { std::make_shared<ContextEvent>(ContextEvent::FACEBOOK_INVITE_TRIGGERED), "", "login:public_profile,email" },
    };
    launch();
    facebook->profile = { "100000000000999", "x@example.test", "X", "no-token" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event->type().toStdString());
        events.clear();
        facebook->calls.clear();
        dispatch(c.event);
        QStringList raised = eventTypes();
        // Some dispatched types are watched themselves. EMAIL_NOT_VERIFIED, for one, is recorded
        // as "SHOW_VERIFICATION EMAIL_NOT_VERIFIED", and taking out its own type leaves what the
        // command raised.
        raised.removeAll(c.event->type());
        EXPECT_EQ(raised.join(' '), c.raised);
        EXPECT_EQ(facebook->calls.join(' '), c.facebookCall);
        if (QString(c.raised) == "show_popup") {
            EXPECT_EQ(std::dynamic_pointer_cast<PopupEvent>(events.first())->popupType, "Email_register_popup");
        }
    }
    // Waits for the answer to the invite's login, so that the request does not outlive the test.
    ASSERT_EQ(waitForOneOf(SignInOutcomes), "REGISTRATION_FAILED");
}

TEST_F(Account, WithoutFacebookOnTheDeviceTheButtonSaysSo)
{
    launch();
    // Follows launch(), since a new double starts out as supported.
    facebook->supported = false;
    dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED, "", ""));
    EXPECT_EQ(count("FB_NOT_SUPPORTED"), 1);
    EXPECT_TRUE(facebook->calls.filter("login:").isEmpty());
}

TEST_F(Account, SignOutGivesANewGuestWithoutTheOldIdentityLikesOrTags)
{
    struct Case {
        const char* what;
        bool facebook;
        QString screen;
        bool navigatesBack;
    };
    const Case cases[] = {
        { "e-mail user on the home screen", false, ScreensNames::HOME_SCREEN, false },
        { "Facebook user on the order screen", true, ScreensNames::ITEM_ORDER_SCREEN, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launch();
        if (c.facebook) {
            facebook->profile = { "100000000000001", "ravi@example.test", "Ravi",
                                  standin.facebookToken("100000000000001") };
            dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED, "", ""));
            ASSERT_EQ(waitForOneOf(SignInOutcomes), "LOGIN_SUCCEEDED");
        } else {
            signInAsAsha();
        }
        const QString accountId = user->floxID();
        // Sets the current screen through the history model, without showing it. Sign-out reads it
        // to decide whether closing its popup should navigate back.
        context->injector().getInstance<ScreenHistoryModel>()->saveCurrentScreenEvent(
            ShowScreenEvent(ShowScreenEvent::SHOW, c.screen));
        // Emptied so that the first "/api/items" request found below is the one sign-out caused,
        // not one made for the old account.
        standin.clearRequests();
        events.clear();

        dispatch(std::make_shared<ContextEvent>(ContextEvent::LOGOUT_TRIGGERED));
        // Compared right after the dispatch, with no wait: sign-out finishes its local work within
        // the call, and the reload of the items follows over the network.
        EXPECT_EQ(sequence(), "USER_LIKES_UPDATE SHOW_LOGOUT LOAD_FRESH_ITEMS_LIST");
        EXPECT_NE(user->floxID(), accountId);
        EXPECT_FALSE(user->isSignedIn());
        EXPECT_FALSE(user->isEmailVerified());
        EXPECT_TRUE(user->email().isNull());
        EXPECT_TRUE(user->name().isNull());
        EXPECT_TRUE(user->facebookId().isEmpty());
        EXPECT_TRUE(user->likes()->isEmpty());
        EXPECT_EQ(push->calls.last(), "remove EMAIL,FB_ID");
        EXPECT_EQ(deepLinks->calls.last(), "logout");
        EXPECT_EQ(facebook->calls.contains("logout"), c.facebook);
        // May be null when no action is pending, which is what the home screen case expects.
        const auto pending = context->injector().getInstance<UserActionModel>()->popupCloseAction();
        EXPECT_EQ(pending && pending->type() == "NAVIGATE_BACK", c.navigatesBack);
        ASSERT_TRUE(standinWaitUntil([&] { return !standin.requestsTo("/api/items").isEmpty(); }));
        // The list has to be asked for with the new guest's id, so the identity changes before the
        // reload starts.
        EXPECT_EQ(standin.requestsTo("/api/items").first().param("user_id"), user->floxID());
    }
}

TEST_F(Account, ASignedInUserKeptFromAnEarlierRunIsAnnouncedAtStartEvenWithTheBackendDown)
{
    launch();
    signInAsAsha();

    standin.stop();
    // The steps of launch() are written out because launch() waits for the configuration or the
    // offline event, and the check below has to come before that wait.
    run();
    record(Watched);
    flox()->init();
    // Within init: announced before anything went over the network.
    EXPECT_EQ(sequence(), "STARTUP_LOGIN_SUCCEEDED");
    EXPECT_EQ(user->floxID(), "a5a0a5a0a5a0a5a0a5a0a001");
    EXPECT_TRUE(user->isSignedIn());
    EXPECT_TRUE(user->isEmailVerified());
    EXPECT_EQ(count("SHOW_LOGIN_SUCCESS"), 0);
    EXPECT_EQ(push->calls.last(), "EMAIL=asha@example.test");

    // Failing to reach the backend is reported once the loop runs, and it must not sign the kept
    // user out.
    ASSERT_TRUE(waitFor("SHOW_OFFLINE"));
    EXPECT_EQ(count("UPDATE_CONFIG_MODEL_WITH_FLOX"), 0);
    EXPECT_TRUE(user->isSignedIn());
}

TEST_F(Account, APendingUserKeptFromAnEarlierRunRechecksWithTheKeptPassword)
{
    launch();
    ASSERT_EQ(submitEmail("pending@example.test", "secret2"), "CONFIRMATION_SENT");
    // The next launch replaces the client, so its queued saves are let through first.
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
    ASSERT_TRUE(standin.confirmEmail("pending@example.test"));

    launch();
    // launch() goes on to wait for the configuration, so the announcement is checked as the first
    // event and not as the whole sequence.
    EXPECT_EQ(eventTypes().first(), "STARTUP_LOGIN_SUCCEEDED");
    EXPECT_FALSE(user->isEmailVerified());
    events.clear();
    // Takes no password, and this run was given none, so the login can succeed only with the one
    // kept on the device.
    flox()->forceCheckEmailVerified();
    // Waiting for the refusal too makes a wrong answer fail at once instead of running into the
    // timeout.
    ASSERT_EQ(waitForOneOf({ "LOGIN_SUCCEEDED", "EMAIL_NOT_VERIFIED" }), "LOGIN_SUCCEEDED");
    EXPECT_EQ(user->floxID(), "b0b0b0b0b0b0b0b0b0b0b002");
    EXPECT_TRUE(user->isEmailVerified());
}

// Taps of a pending user ask for the re-check one after another; while one is on its way the
// others join it, so the backend sees one login and the user one alert; the next tap asks anew.
TEST_F(Account, RechecksAskedWhileOneIsOnItsWayMakeOneLoginAndOneAlert)
{
    struct Case {
        const char* name;
        bool confirmed;
        const char* outcome;
        const char* alert;
    };
    const Case cases[] {
        { "not confirmed yet", false, "EMAIL_NOT_VERIFIED", "SHOW_VERIFICATION" },
        { "confirmed", true, "LOGIN_SUCCEEDED", "SHOW_LOGIN_SUCCESS" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        ASSERT_EQ(submitEmail("pending@example.test", "secret2"), "CONFIRMATION_SENT");
        if (c.confirmed) {
            ASSERT_TRUE(standin.confirmEmail("pending@example.test"));
        }
        const auto logins = [&] { return standin.requestsTo("/backend/login/email").size(); };
        // The request log is not cleared here, so logins are counted as a difference from this
        // point.
        const auto before = logins();
        events.clear();
        // The event loop does not run between the taps, so the first re-check cannot have been
        // answered when the other two are made.
        for (int tap = 0; tap < 3; ++tap)
            flox()->forceCheckEmailVerified();
        ASSERT_TRUE(waitFor(c.outcome));
        ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
        EXPECT_EQ(logins() - before, 1);
        EXPECT_EQ(count(c.alert), 1);
        EXPECT_EQ(count(c.outcome), 1);
        if (c.confirmed)
            continue;
        // Answered: the next tap asks again.
        flox()->forceCheckEmailVerified();
        // The events were not cleared, so the first outcome still counts and the second tap is
        // answered when there are two.
        ASSERT_TRUE(waitFor(c.outcome, 2));
        EXPECT_EQ(logins() - before, 2);
    }
}

TEST_F(Account, TheGuestsSaveMadeWhileThePlayerStoreIsDownArrivesOnceItIsUp)
{
    launch();
    // Drops the player saves alone; the login route still answers, so the sign-up reaches its
    // outcome.
    standin.setFault("/backend/players", standin::Fault::dropped());
    ASSERT_EQ(submitEmail("later@example.test", "pw-later", "Lata"), "CONFIRMATION_SENT");
    // The fixture's scheduler stores a retry instead of timing it, so a stored one proves that the
    // save failed and nothing is sent again until fireAll().
    ASSERT_TRUE(standinWaitUntil([&] { return !retries.pending.empty(); }));
    EXPECT_EQ(client->pendingSaves(), 1);
    // Has to precede fireAll(), or the retry would be dropped like the first attempt.
    standin.clearFaults();
    retries.fireAll();
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
    EXPECT_EQ(standin.server().backend().player(user->floxID())->value("name").toString(), "Lata");
}

TEST_F(Account, NoPasswordReachesAPlayerRecordALogLineOrAnAnalyticsLine)
{
    launch();
    // The three passwords take different paths: refused, accepted but awaiting confirmation, and
    // signed in.
    ASSERT_EQ(submitEmail("asha@example.test", "wrong-password"), "REGISTRATION_FAILED");
    ASSERT_EQ(submitEmail("fresh@example.test", "pw-fresh"), "CONFIRMATION_SENT");
    flox()->forceCheckEmailVerified();
    ASSERT_TRUE(waitFor("EMAIL_NOT_VERIFIED"));
    ASSERT_EQ(submitEmail("asha@example.test", "secret1"), "LOGIN_SUCCEEDED");
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
    ASSERT_TRUE(waitFor("USER_LIKES_UPDATE"));

    const QStringList passwords { "wrong-password", "pw-fresh", "secret1" };
    // Without a save the loop below would pass having checked nothing; the analytics text is
    // tested for being non-empty for the same reason.
    ASSERT_FALSE(playerSaves().isEmpty());
    for (const auto& save : playerSaves()) {
        EXPECT_EQ(save.status, 200);
        EXPECT_FALSE(QJsonDocument::fromJson(save.body).object().contains("password"));
        // Searches the raw body too, which finds a password stored under another field name.
        for (const QString& password : passwords)
            EXPECT_FALSE(QString::fromUtf8(save.body).contains(password));
    }
    QString logged;
    // Parameters are logged apart from the message, so both are gathered into the searched text.
    for (const auto& r : log.records())
        logged += r.message + QString::fromUtf8(QJsonDocument::fromVariant(r.params).toJson());
    const QString analytics = analyticsLines();
    EXPECT_FALSE(analytics.isEmpty());
    for (const QString& password : passwords) {
        EXPECT_FALSE(logged.contains(password)) << password.toStdString();
        EXPECT_FALSE(analytics.contains(password)) << password.toStdString();
    }
}

} // namespace
