#include "dravik/actions/WiredAppFixture.h"

#include "dravik/controller/EmailShareCommand.h"
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/ItemRequestEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"

#include "platform/extensions/DesktopFacebookExtension.h"

#include "dravik/service/api/IFacebookService.h"

#include <QJsonDocument>
#include <QUrlQuery>

using namespace dravik;

namespace {

// Makes a new object on each call, so a test that compares pointers shows that the very item it
// dispatched was passed on.
ItemVOPtr itemOf(const QString& id, const QString& description = "Gold ring")
{
    return std::make_shared<ItemVO>(QJsonObject { { "id", id }, { "title", "Ring" },
        { "description", description }, { "price", 1000 }, { "discount", 0 }, { "enabled", "1" } });
}

class UserActionsTest : public WiredAppFixture {
protected:
    UserActionsTest()
    {
        // signIn() waits for LOGIN_SUCCEEDED and USER_DATA_LIKES_LOAD_COMPLETE by counting them,
        // so both must stay in this list even where a test does not check them itself.
        record({ "REGISTER_EMAIL_TRIGGERED", "FACEBOOK_BUTTON_TRIGGERED", "show_popup", "close_popup", "SHOW",
            "USER_LIKES_ITEM_UPDATE", "EMAIL_NOT_SUPPORTED", "LOGIN_SUCCEEDED", "SHOW_LOGIN_SUCCESS",
            "CONFIRMATION_SENT", "EMAIL_NOT_VERIFIED", "USER_DATA_LIKES_LOAD_COMPLETE", "FB_NOT_SUPPORTED" });
    }

    void like(const ItemVOPtr& item, bool liked)
    {
        dispatch(std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE, item, liked));
    }
    QList<standin::LoggedRequest> likeRequests(const QString& id) const
    {
        return standin.requestsTo("/api/item/" + id + "/like");
    }
    bool waitForLikeRequests(const QString& id, int n)
    {
        return eventloop::waitUntil([&] { return likeRequests(id).size() >= n; });
    }
    // Counts matches instead of stopping at the first, so that an item listed twice gives 2 and is
    // noticed.
    int entriesOf(const QString& id) const
    {
        int n = 0;
        for (const ItemVOPtr& liked : *user->likes())
            n += liked->id() == id ? 1 : 0;
        return n;
    }
    // A record without parameters gives an empty map, so a check of its values fails instead of
    // reading past the end of the list.
    static QVariantMap detailsOf(const LogCapture::Record& record)
    {
        return record.params.isEmpty() ? QVariantMap() : record.params.first().toMap();
    }
    // Needs startPush() first, because the connection is used without a check.
    QVariantMap pushTags() const { return platform::extensions::PushExtension::connection()->tags(); }
};

TEST_F(UserActionsTest, ALikeWhileSignedOutWaitsForTheSignInAndIsThenSent)
{
    startBackend();
    startPush();
    const ItemVOPtr ring = itemOf("R03");
    like(ring, true);

    EXPECT_EQ(count("REGISTER_EMAIL_TRIGGERED"), 1);
    const auto popup = last<PopupEvent>("show_popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->popupType, "Email_register_popup");
    // The event itself is stored, not a copy of its values. The cast gives null if some other kind
    // of action is pending, and the next line stops the test then.
    const auto stored = std::dynamic_pointer_cast<ItemLikeChangeEvent>(pending->popupCloseAction());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->itemVO(), ring);
    EXPECT_FALSE(ring->liked());
    const QList<LogCapture::Record> logged = log.named("item_like");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(detailsOf(logged.first()).value("signed_in"), false);
    EXPECT_EQ(detailsOf(logged.first()).value("email"), "");
    EXPECT_EQ(detailsOf(logged.first()).value("item_id"), "R03");

    signIn();
    // The sign-in alone sends nothing. The stored like runs when the success alert closes, and
    // only then do the flag, the wish list, the tag and the request follow.
    EXPECT_TRUE(likeRequests("R03").isEmpty());
    closeAlert(); // "You successfully logged in"
    EXPECT_EQ(pending->popupCloseAction(), nullptr);
    EXPECT_TRUE(ring->liked());
    EXPECT_EQ(entriesOf("R03"), 1);
    ASSERT_EQ(count("USER_LIKES_ITEM_UPDATE"), 1);
    EXPECT_EQ(last<UserDataModelEvent>("USER_LIKES_ITEM_UPDATE")->itemVO(), ring);
    EXPECT_EQ(pushTags().value("ITEM_LIKE_R03"), true);

    ASSERT_TRUE(waitForLikeRequests("R03", 1));
    const standin::LoggedRequest request = likeRequests("R03").first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.param("user_id"), user->floxID());
    // A user who signed in by e-mail has no Facebook id, and the body then carries "fbid" as an
    // empty text instead of leaving it out.
    EXPECT_EQ(QJsonDocument::fromJson(request.body).object(),
        QJsonObject({ { "email", "asha@example.test" }, { "fbid", "" }, { "user_id", user->floxID() } }));
    EXPECT_EQ(detailsOf(log.named("item_like").last()).value("signed_in"), true);
}

struct LikeStep {
    bool liked;
    const char* method;
    int entries; // of the item in the wish list afterwards
    bool tagged; // the push tag "ITEM_LIKE_" + id
};

TEST_F(UserActionsTest, LikesAndUnlikesOfASignedInUser)
{
    startBackend();
    startPush();
    signIn();
    const ItemVOPtr ring = itemOf("R03");
    const std::vector<LikeStep> steps {
        { true, "POST", 1, true }, // liked
        { true, "POST", 1, true }, // liked again: sent again, not listed twice
        { false, "DELETE", 0, false }, // unliked: the tag goes too
        { false, "DELETE", 0, false }, // unliked again: sent, list as it was
    };
    // The number of steps done so far. As each step sends exactly one request, step n is found at
    // index n - 1: the first DELETE is step 3 and stands at index 2.
    int n = 0;
    for (const LikeStep& step : steps) {
        SCOPED_TRACE(n);
        like(ring, step.liked);
        ++n;
        EXPECT_EQ(ring->liked(), step.liked);
        EXPECT_EQ(entriesOf("R03"), step.entries);
        EXPECT_EQ(pushTags().contains("ITEM_LIKE_R03"), step.tagged);
        ASSERT_TRUE(waitForLikeRequests("R03", n));
        EXPECT_EQ(likeRequests("R03").at(n - 1).method, step.method);
    }
    // The update is announced for each of the four steps, also for the two that leave the list as
    // it was.
    EXPECT_EQ(count("USER_LIKES_ITEM_UPDATE"), 4);
    EXPECT_EQ(count("REGISTER_EMAIL_TRIGGERED"), 0);
    EXPECT_EQ(entriesOf("A17"), 1); // the likes the shop had stay
}

TEST_F(UserActionsTest, ALikeOfAnUnverifiedUserIsSentBesideTheRecheck)
{
    startBackend();
    // This registration leaves the user signed in with an unverified e-mail, which the two
    // assertions after the wait make sure of. Push is not started here, so the like has to go
    // through without a tag.
    flox()->registerUserWithEmail("new@example.test", "secret9", true, "New");
    ASSERT_TRUE(waitFor("CONFIRMATION_SENT"));
    ASSERT_TRUE(user->isSignedIn());
    ASSERT_FALSE(user->isEmailVerified());

    const ItemVOPtr ring = itemOf("R04");
    like(ring, true);
    EXPECT_TRUE(ring->liked());
    EXPECT_EQ(entriesOf("R04"), 1);
    ASSERT_TRUE(waitFor("EMAIL_NOT_VERIFIED"));
    ASSERT_TRUE(waitForLikeRequests("R04", 1));
    EXPECT_EQ(count("REGISTER_EMAIL_TRIGGERED"), 0);
}

TEST_F(UserActionsTest, CallToBuyByTheStateOfTheUser)
{
    startBackend();
    const ItemVOPtr ring = itemOf("R05");
    const auto buy
        = [&] { dispatch(std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, ring)); };

    // Signed out: the buy waits for the sign-in.
    buy();
    EXPECT_EQ(count("REGISTER_EMAIL_TRIGGERED"), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ItemRequestEvent>(pending->popupCloseAction()));
    EXPECT_EQ(count("SHOW"), 0);

    // Signed in but unverified: only the re-check, nothing stored.
    pending->clearPopupCloseAction();
    // The signed-out buy had left its event in the pending model. It was cleared just now so that
    // the null check after the next buy shows that this one stored nothing.
    flox()->registerUserWithEmail("new@example.test", "secret9", true, "New");
    ASSERT_TRUE(waitFor("CONFIRMATION_SENT"));
    buy();
    EXPECT_EQ(count("SHOW"), 0);
    EXPECT_EQ(pending->popupCloseAction(), nullptr);
    ASSERT_TRUE(waitFor("EMAIL_NOT_VERIFIED"));

    // Verified: the item details close and the order screen opens for the item.
    signIn();
    // Set by hand, so that the change to false below can only come from the buy.
    navigation->isItemInfo = true;
    buy();
    EXPECT_FALSE(navigation->isItemInfo);
    const auto show = last<ShowScreenEvent>("SHOW");
    ASSERT_TRUE(show);
    EXPECT_EQ(show->screenId(), "ItemOrder");
    EXPECT_EQ(show->itemVO, ring);
    EXPECT_TRUE(show->screenTitle().isEmpty());
    EXPECT_FALSE(show->filterVO);
}

TEST_F(UserActionsTest, ABuyWhileSignedOutOpensTheOrderOnceTheSignInAlertCloses)
{
    startBackend();
    const ItemVOPtr ring = itemOf("R05");
    dispatch(std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, ring));
    signIn();
    // Signing in does not open the order screen yet, since the stored buy waits for closeAlert().
    EXPECT_EQ(count("SHOW"), 0);
    closeAlert();
    ASSERT_EQ(count("SHOW"), 1);
    EXPECT_EQ(last<ShowScreenEvent>("SHOW")->itemVO, ring);
}

TEST_F(UserActionsTest, AShareKeepsTheItemAndOpensTheSharePopUp)
{
    dispatch(std::make_shared<ShareEvent>(
        ShareEvent::ITEM_SHARE_TAPPED, "A17", "http://p.test/a17.jpg", "Solitaire"));
    EXPECT_EQ(shared->id(), "A17");
    EXPECT_EQ(shared->url(), "http://p.test/a17.jpg");
    EXPECT_EQ(shared->title(), "Solitaire");
    ASSERT_EQ(count("show_popup"), 1);
    EXPECT_EQ(last<PopupEvent>("show_popup")->popupType, "Share_popup");

    // A second share replaces the stored item as a whole, and its pop-up is requested again.
    dispatch(
        std::make_shared<ShareEvent>(ShareEvent::ITEM_SHARE_TAPPED, "R03", "http://p.test/r03.jpg", "Band"));
    EXPECT_EQ(shared->id(), "R03");
    EXPECT_EQ(shared->title(), "Band");
    EXPECT_EQ(count("show_popup"), 2);
}

TEST_F(UserActionsTest, AnEmailShareEscapesTheShopsTexts)
{
    dispatch(std::make_shared<ShareEvent>(
        ShareEvent::ITEM_SHARE_TAPPED, "A17", "http://p.test/a.jpg?x=1&y=\"2\"", "<b>18k</b> & \"rare\""));
    dispatch(std::make_shared<ShareEvent>(ShareEvent::EMAIL_SHARE));
    ASSERT_EQ(facebook->calls.filter("mail:").size(), 1);
    // Title and address both go into HTML, so both are escaped: "<b>" becomes "&lt;b&gt;", and the
    // quotes in the address become "&quot;" so that they cannot end the href early. The empty
    // field after the subject is the list of recipients.
    EXPECT_EQ(facebook->calls.filter("mail:").first(),
        "mail:Parvel||Check out this amazing piece I found!<br>&lt;b&gt;18k&lt;/b&gt; &amp; &quot;rare&quot;"
        "<br>See it <a href=\"http://p.test/a.jpg?x=1&amp;y=&quot;2&quot;\">here</a>|html");
    EXPECT_EQ(count("close_popup"), 1);
    EXPECT_EQ(count("EMAIL_NOT_SUPPORTED"), 0);
}

TEST_F(UserActionsTest, AnEmailShareOnTheDesktopOpensTheMailProgram)
{
    // With true the desktop extension counts e-mail as supported and opens a mailto address. The
    // fixture's handler catches that address in opened, so no mail program starts.
    platform::extensions::FacebookExtension::setInstance(
        std::make_shared<platform::extensions::DesktopFacebookExtension>([] { return true; }));
    dispatch(std::make_shared<ShareEvent>(
        ShareEvent::ITEM_SHARE_TAPPED, "A17", "http://p.test/a.jpg", "Solitaire"));
    dispatch(std::make_shared<ShareEvent>(ShareEvent::EMAIL_SHARE));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().scheme(), "mailto");
    // The query is taken in its encoded form and each value is decoded afterwards. Decoded first,
    // an "&" or "=" inside a text could be taken for a separator.
    const QUrlQuery query(opened.first().query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Parvel");
    // The desktop mail is plain text: each line break of the HTML becomes "\r\n", and the link
    // becomes its word with the address in brackets.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
        "Check out this amazing piece I found!\r\nSolitaire\r\nSee it here (http://p.test/a.jpg)");
    EXPECT_EQ(count("close_popup"), 1);
}

struct NoMailCase {
    const char* name;
    std::function<void()> device;
};

TEST_F(UserActionsTest, WithoutEmailTheAlertShowsAndThePopUpStays)
{
    // The extension is removed in the last case, because after destroy() a setting on the double
    // would no longer reach the command.
    const std::vector<NoMailCase> cases {
        { "a device that cannot send e-mail", [this] { facebook->mailSupported = false; } },
        { "an extension that is not supported", [this] { facebook->supported = false; } },
        { "before the extension is made", [] { platform::extensions::FacebookExtension::destroy(); } },
    };
    for (const NoMailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts from zero, so every one of them has to raise its own alert.
        events.clear();
        c.device();
        dispatch(std::make_shared<ShareEvent>(ShareEvent::EMAIL_SHARE));
        EXPECT_EQ(count("EMAIL_NOT_SUPPORTED"), 1);
        EXPECT_EQ(count("close_popup"), 0);
    }
    EXPECT_TRUE(facebook->calls.filter("mail:").isEmpty());
}

TEST_F(UserActionsTest, AFacebookShareWithoutAFacebookUserSignsInFirst)
{
    startBackend();
    startPush();
    get<IFacebookService>()->init();
    signIn(); // by e-mail: no Facebook id
    dispatch(std::make_shared<ShareEvent>(
        ShareEvent::ITEM_SHARE_TAPPED, "A17", "http://p.test/a.jpg", "Solitaire"));
    // The e-mail sign-in has already raised its events, so the checks below compare with these
    // counts instead of fixed numbers.
    const int closed = count("close_popup");
    const int logins = count("LOGIN_SUCCEEDED");

    dispatch(std::make_shared<ShareEvent>(ShareEvent::FACEBOOK_SHARE));
    EXPECT_EQ(count("FACEBOOK_BUTTON_TRIGGERED"), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ShareEvent>(pending->popupCloseAction()));
    EXPECT_EQ(facebook->calls.filter("login:"), QStringList({ "login:public_profile,email" }));
    EXPECT_TRUE(facebook->calls.filter("share:").isEmpty());

    // The Facebook sign-in: the profile goes to the backend, which answers with the sign-in.
    ASSERT_TRUE(waitFor("LOGIN_SUCCEEDED", logins + 1));
    EXPECT_EQ(user->facebookId(), "100000000000001");
    // Even with the Facebook sign-in done, the share still waits and its pop-up stays open until
    // the alert closes.
    EXPECT_EQ(count("close_popup"), closed);
    closeAlert();
    // The fixed text goes in as the dialog's title and the item's title as its message. The link
    // is the configured post address, not the item's, which serves as the picture.
    EXPECT_EQ(facebook->calls.filter("share:"),
        QStringList({ "share:Check out this amazing piece I found!|Solitaire|" + config->fbPostURL()
            + "|http://p.test/a.jpg" }));
    EXPECT_EQ(count("close_popup"), closed + 1);
    EXPECT_EQ(pending->popupCloseAction(), nullptr);
}

TEST_F(UserActionsTest, AFacebookUserSharesAtOnce)
{
    startBackend();
    get<IFacebookService>()->init();
    dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED, "", ""));
    ASSERT_TRUE(waitFor("LOGIN_SUCCEEDED"));
    closeAlert();
    dispatch(
        std::make_shared<ShareEvent>(ShareEvent::ITEM_SHARE_TAPPED, "R03", "http://p.test/r.jpg", "Band"));
    dispatch(std::make_shared<ShareEvent>(ShareEvent::FACEBOOK_SHARE));
    // The one event is the sign-in dispatched by the test itself. With a Facebook id on the user,
    // the share goes straight to the dialog and does not ask for a sign-in again.
    EXPECT_EQ(count("FACEBOOK_BUTTON_TRIGGERED"), 1);
    EXPECT_EQ(facebook->calls.filter("share:").size(), 1);
    EXPECT_TRUE(facebook->calls.filter("share:").first().contains("|Band|"));
    EXPECT_EQ(count("close_popup"), 1);
}

TEST_F(UserActionsTest, OnTheDesktopAFacebookShareFindsFacebookUnsupported)
{
    platform::extensions::FacebookExtension::setInstance(
        std::make_shared<platform::extensions::DesktopFacebookExtension>([] { return true; }));
    startBackend();
    get<IFacebookService>()->init();
    dispatch(std::make_shared<ShareEvent>(ShareEvent::FACEBOOK_SHARE));
    EXPECT_EQ(count("FACEBOOK_BUTTON_TRIGGERED"), 1);
    // The share first asks for a Facebook sign-in as on any device, and it is that sign-in which
    // finds Facebook unsupported. The pop-up stays open.
    EXPECT_EQ(count("FB_NOT_SUPPORTED"), 1);
    EXPECT_EQ(count("close_popup"), 0);
}

TEST_F(UserActionsTest, PushTagsFollowTheSignInsAndTheLikes)
{
    startBackend();
    startPush();
    const auto connection = platform::extensions::PushExtension::connection();
    EXPECT_EQ(connection->requests().first().sent, QVariantMap({ { "VERSION", "0.3.2" } }));

    signIn();
    // Without a Facebook id the sign-in sets the e-mail tag alone.
    EXPECT_EQ(connection->tags().value("EMAIL"), "asha@example.test");
    EXPECT_FALSE(connection->tags().contains("FB_ID"));

    const ItemVOPtr ring = itemOf("R06");
    like(ring, true);
    EXPECT_EQ(connection->requests().last().sent, QVariantMap({ { "ITEM_LIKE_R06", true } }));
    like(ring, false);
    EXPECT_EQ(connection->requests().last().deleted, QStringList({ "ITEM_LIKE_R06" }));
    EXPECT_FALSE(connection->tags().contains("ITEM_LIKE_R06"));

    // A Facebook user: both tags in one request.
    get<IFacebookService>()->init();
    dispatch(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED, "", ""));
    // The e-mail sign-in above was the first, so this waits for the second. The id check after it
    // confirms that the Facebook user is now the current one.
    ASSERT_TRUE(waitFor("LOGIN_SUCCEEDED", 2));
    ASSERT_EQ(user->facebookId(), "100000000000001");
    EXPECT_EQ(connection->requests().last().sent,
        QVariantMap({ { "FB_ID", "100000000000001" }, { "EMAIL", user->email() } }));
}

} // namespace
