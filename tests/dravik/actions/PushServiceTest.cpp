/*
 * Checks how the push service registers the device, sends and deletes tags and hands on
 * notifications. Calls go through the service to the desktop push extension, whose connection
 * keeps a list of tag requests that the tests compare. The connection exists only after init(),
 * and registration itself sends one request with the version, so later checks count from there. A
 * delivered notification waits in the initial screen model until that model is told to dispatch
 * it.
 */
#include "dravik/actions/WiredAppFixture.h"

#include "dravik/service/PushService.h"

using namespace dravik;
using platform::extensions::PushExtension;

namespace {

class PushServiceTest : public WiredAppFixture {
protected:
    std::shared_ptr<IPushService> service() { return get<IPushService>(); }
    // Gives an empty list while there is no connection, so a test can count requests without
    // checking for one first.
    QList<platform::extensions::PushConnection::TagRequest> requests() const
    {
        return PushExtension::connection() ? PushExtension::connection()->requests()
                                           : QList<platform::extensions::PushConnection::TagRequest>();
    }
    void useEveryTagOperation()
    {
        service()->setLikeTag("A17");
        service()->removeLikeTag("A17");
        service()->setEmailTag("asha@example.test");
        service()->setFacebookTags("100000000000001", "ravi@example.test");
        service()->removeUserTags();
    }
};

TEST_F(PushServiceTest, WithoutPushNothingConnectsAndNoTagIsSent)
{
    // Each pair lacks one of the two conditions, and lacking either is enough: no connection is
    // made, and the notification delivered before init() does not become pending.
    for (const auto& [supported, available] : { std::pair { false, true }, std::pair { true, false } }) {
        SCOPED_TRACE(supported);
        PushExtension::reset();
        PushExtension::setDeviceSupport(supported, available);
        PushExtension::deliver({ "Parvel", "Tap", { { "ITEM_ID", "A17" } } });
        service()->init();
        useEveryTagOperation();
        eventloop::pumpFor(20);
        EXPECT_FALSE(PushExtension::connection());
        EXPECT_FALSE(initialScreen->hasPendingNotification());
    }
}

TEST_F(PushServiceTest, BeforeInitTheTagOperationsDoNothing)
{
    useEveryTagOperation();
    // Tag calls made before init() are dropped, not saved up for the connection that is made here.
    startPush();
    EXPECT_EQ(requests().size(), 1); // only the version, on registration
}

TEST_F(PushServiceTest, TheDeviceRegistersOnceWithTheVersion)
{
    startPush();
    service()->init();
    // There is nothing to wait for when a second registration must not happen, so the loop runs
    // for a while to let an unwanted request show up.
    eventloop::pumpFor(20);
    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests().first().sent, QVariantMap({ { PushService::TAG_VERSION, "0.3.2" } }));
}

// A case with both sent and deleted empty expects no request at all.
struct TagCase {
    const char* name;
    std::function<void(IPushService&)> call;
    QVariantMap sent;
    QStringList deleted;
};

TEST_F(PushServiceTest, TagsNeedTheirTexts)
{
    startPush();
    // setFacebookTags() needs both texts: with either one empty it sends neither tag, and with
    // both it sends them in a single request.
    const std::vector<TagCase> cases {
        { "a like", [](IPushService& p) { p.setLikeTag("A17"); }, { { "ITEM_LIKE_A17", true } }, {} },
        { "an unlike", [](IPushService& p) { p.removeLikeTag("A17"); }, {}, { "ITEM_LIKE_A17" } },
        { "an e-mail", [](IPushService& p) { p.setEmailTag("a@x.test"); }, { { "EMAIL", "a@x.test" } }, {} },
        { "no e-mail", [](IPushService& p) { p.setEmailTag(""); }, {}, {} },
        { "Facebook id and e-mail", [](IPushService& p) { p.setFacebookTags("9", "a@x.test"); },
            { { "FB_ID", "9" }, { "EMAIL", "a@x.test" } }, {} },
        { "a Facebook id without e-mail", [](IPushService& p) { p.setFacebookTags("9", ""); }, {}, {} },
        { "an e-mail without Facebook id", [](IPushService& p) { p.setFacebookTags("", "a@x.test"); }, {},
            {} },
        { "the user signed out", [](IPushService& p) { p.removeUserTags(); }, {}, { "EMAIL", "FB_ID" } },
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = requests().size();
        c.call(*service());
        if (c.sent.isEmpty() && c.deleted.isEmpty()) {
            EXPECT_EQ(requests().size(), before);
            continue;
        }
        ASSERT_EQ(requests().size(), before + 1);
        EXPECT_EQ(requests().last().sent, c.sent);
        EXPECT_EQ(requests().last().deleted, c.deleted);
    }
}

TEST_F(PushServiceTest, NotificationsGoToTheFirstScreenWithTheirOwnType)
{
    record({ "FOREGROUND_NOTIFICATION", "RESUMED_FROM_NOTIFICATION" });
    startPush();
    // The item id is given as a number and ends up in the path /api/item/42. Since both
    // notification events are recorded, the comparison below also shows that the resumed one was
    // not sent.
    PushExtension::deliver({ "Parvel", "Tap to see", { { "ITEM_ID", 42 } } }, true);
    ASSERT_TRUE(initialScreen->hasPendingNotification());
    initialScreen->dispatchInitialScreenEvent();
    EXPECT_EQ(eventTypes(), QStringList({ "FOREGROUND_NOTIFICATION" }));
    EXPECT_TRUE(eventloop::waitUntil([&] { return !standin.requestsTo("/api/item/42").isEmpty(); }));
}

TEST_F(PushServiceTest, NeitherTheAppIdNorTheClientKeyIsLogged)
{
    startPush();
    // Message and parameters are joined, so a single search per value covers both places where it
    // could appear.
    for (const LogCapture::Record& r : log.records()) {
        QString text = r.message;
        for (const QVariant& p : r.params)
            text += p.toString();
        EXPECT_FALSE(text.contains(config->gameThriveClientKey()));
        EXPECT_FALSE(text.contains(config->gameThriveAppID()));
    }
}

} // namespace
