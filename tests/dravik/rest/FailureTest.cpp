#include "ClientFixture.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"
#include "dravik/service/rest/RetryTimer.h"

#include <QTcpServer>

using namespace dravik;
using platform::logging::Level;

namespace {

// Records the queue's own error records: a message naming the kind, then address, id and text.
QList<LogCapture::Record> queueErrors(const LogCapture& log)
{
    QList<LogCapture::Record> out;
    for (const auto& r : log.records()) {
        // Matches the start of the message only, so records written by the services themselves are
        // left out.
        if (r.level == Level::Error && r.message.startsWith("REST request ended in a "))
            out.append(r);
    }
    return out;
}

// The name also becomes part of the generated test name, which is why it uses underscores and no
// spaces.
struct FaultCase {
    const char* name;
    standin::Fault fault;
    bool transport; // false: the reply arrives but cannot be read
};

class PageFailureTest : public ClientFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PageFailureTest, IsLoggedAndTheNextRequestStillRuns)
{
    const FaultCase c = GetParam();
    record({ ItemsLoadedEvent::ITEMS_LOADED, BrandsLoadedEvent::BRANDS_LOADED });
    user->setEmail("a@b.c");
    // Only the item page fails. The brands request queued behind it must still succeed, which
    // shows that a failure does not block the queue.
    standin.setFault("/api/items", c.fault);
    inventoryService->refreshItemList(0);
    inventoryService->loadBrands();
    ASSERT_TRUE(waitFor(BrandsLoadedEvent::BRANDS_LOADED)) << c.name;
    ASSERT_TRUE(waitIdle());
    // No items event may appear: a failed page is reported in the log and not as loaded.
    EXPECT_EQ(eventTypes(), QStringList { BrandsLoadedEvent::BRANDS_LOADED });

    const auto serviceRecords = log.named(ParvelEventTypes::CATEGORY_ITEMS_LOAD_ERROR);
    if (c.transport) {
        const auto queued = queueErrors(log);
        ASSERT_EQ(queued.size(), 1);
        EXPECT_TRUE(queued.first().message.endsWith("transport failure"));
        ASSERT_EQ(queued.first().params.size(), 3);
        EXPECT_TRUE(queued.first().params.at(0).toString().startsWith(config->itemsURL() + "&user_id=null&skip=0"));
        EXPECT_NE(queued.first().params.at(1).toInt(), 0);
        ASSERT_EQ(serviceRecords.size(), 1);
        EXPECT_EQ(serviceRecords.first().level, Level::Error);
        const QVariantMap details = serviceRecords.first().params.value(0).toMap();
        // The service passes on the queue's own error text, so both records can be matched to the
        // same failure.
        EXPECT_EQ(details.value("error"), queued.first().params.at(2));
        EXPECT_EQ(details.value("version"), "0.3.2");
        EXPECT_EQ(details.value("email"), "a@b.c");
        EXPECT_TRUE(details.contains("fb_id"));
    } else {
        // A reply that cannot be read fails its request like any other failure.
        EXPECT_TRUE(queueErrors(log).isEmpty());
        EXPECT_EQ(log.named("Unknown error: unreadable reply").size(), 1);
        ASSERT_EQ(serviceRecords.size(), 1);
        EXPECT_TRUE(serviceRecords.first().params.value(0).toMap().value("error").toString().contains("not JSON"));
        // One record for the unreadable reply and one from the service; a third error of any kind
        // fails the test.
        EXPECT_EQ(log.count(Level::Error), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, PageFailureTest, ::testing::Values(
    FaultCase { "status_500", standin::Fault::failing(500), true },
    FaultCase { "dropped", standin::Fault::dropped(), true },
    FaultCase { "dropped_mid_reply", standin::Fault::droppedMidReply(), true },
    FaultCase { "not_json", standin::Fault::notJson(), false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientFixture, RefusedConnectionsAreLoggedForEveryRequest)
{
    // Port 0 lets the system pick a free port. The number is read before the server closes,
    // because a closed server no longer reports it, and connections to it are then refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    config->setBaseURL(QStringLiteral("http://127.0.0.1:%1/api/").arg(closed.serverPort()));
    closed.close();
    inventoryService->loadBrands();
    inventoryService->loadSpecificItem("A17");
    userService->loadLikes();
    ASSERT_TRUE(waitIdle());
    // Three requests over two clients give three queue errors: the first refusal in a queue does
    // not discard the requests behind it.
    EXPECT_EQ(queueErrors(log).size(), 3);
    const auto brands = log.named(ParvelEventTypes::BRANDS_LOAD_ERROR);
    ASSERT_EQ(brands.size(), 1);
    EXPECT_EQ(brands.first().params.value(0).toMap().value("url"), config->brandsURL());
    EXPECT_EQ(log.named(ParvelEventTypes::SPECIFIC_ITEM_INFO_LOAD_ERROR).size(), 1);
    const auto likes = log.named(ParvelEventTypes::USER_LIKES_LOAD_ERROR);
    ASSERT_EQ(likes.size(), 1);
    // Failed likes are logged as information, while the queue's own record of the same failure is
    // an error.
    EXPECT_EQ(likes.first().level, Level::Info);
    // The loading flag has to drop on failure too, or the likes would seem to be loading for good.
    EXPECT_FALSE(userService->likesAreLoading());
}

TEST_F(ClientFixture, LikeUnlikeAndCallFailuresAreLogged)
{
    // This one fault covers liking, unliking and the item call, as the three queue errors below
    // confirm.
    standin.setFault("/api/item", standin::Fault::failing(500));
    const QJsonObject like { { "email", "" }, { "fbid", "" }, { "user_id", "null" } };
    inventoryService->likeItem("A17", like, true);
    inventoryService->likeItem("A17", like, false);
    inventoryService->itemCall({ { "email", "" }, { "item_id", "A17" } });
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(standin.requests().size(), 3);
    EXPECT_EQ(queueErrors(log).size(), 3);
}

TEST_F(ClientFixture, FailedUserDetailsAreLogged)
{
    // Only the first request fails. The second goes through, so each of the two messages appears
    // exactly once.
    standin.setFault("/api/user", standin::Fault::failing(500, 1));
    userService->logUserInfo();
    userService->logUserInfo();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(log.named("Log user info failed!").size(), 1);
    EXPECT_EQ(log.named("Log user info complete!").size(), 1);
}

// Each client has one request in flight; the two clients do not wait for each other.
TEST_F(ClientFixture, EachClientSendsOneRequestAtATimeSideBySide)
{
    // Only the first item page is slow, which holds up the catalogue client while the user client
    // is free to go on.
    standin.setFault("/api/items", standin::Fault::slow(300, 1));
    inventoryService->refreshItemList(0);
    inventoryService->loadBrands();
    inventoryService->loadSpecificItem("A17");
    userService->loadHomePage();
    userService->loadLikes();
    userService->logUserInfo();
    ASSERT_TRUE(waitIdle());

    const auto catalogue = standin.requestsTo("/api/items") + standin.requestsTo("/api/brands")
        + standin.requestsTo("/api/item/");
    const auto users = standin.requestsTo("/api/homepage") + standin.requestsTo("/api/user/");
    // The sizes are asserted first, because the checks below use first and last and compare
    // neighbours by index.
    ASSERT_EQ(catalogue.size(), 3);
    ASSERT_EQ(users.size(), 3);
    for (const auto& client : { catalogue, users }) {
        // Within one client, a request may arrive only after the one before it was answered. The
        // loop starts at 1 because the first has no predecessor.
        for (qsizetype i = 1; i < client.size(); ++i)
            EXPECT_GT(client[i].received, client[i - 1].answered) << "request " << i << " overlapped";
    }
    // The whole user queue ran while the slow page was still unanswered.
    EXPECT_LT(users.last().answered, catalogue.first().answered);
}

class HomePageRecoveryTest : public ClientFixture {
protected:
    HomePageRecoveryTest()
    {
        auto owned = std::make_unique<ManualRetryTimer>(&delays);
        // The service takes ownership of the timer. This plain pointer is kept for firing it and
        // is valid only while the service holds that timer.
        timer = owned.get();
        std::dynamic_pointer_cast<UserRestService>(userService)->setRetryTimer(std::move(owned));
        record({ AlertEvent::SHOW_OFFLINE, UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE });
    }
    bool retry()
    {
        // False means that no retry was pending, so a test that expects one stops here and does
        // not wait for nothing.
        if (!timer->isActive())
            return false;
        timer->fire();
        return waitIdle();
    }

    QList<int> delays;
    ManualRetryTimer* timer = nullptr;
};

TEST_F(HomePageRecoveryTest, FailuresAlertOnceAndRetryWithGrowingWaitsUntilThePageArrives)
{
    // Three failures cover the first load and two retries. The waits are 2000 after the load, 4000
    // and 8000 after the retries, and the third retry succeeds and asks for no further wait.
    standin.setFault("/api/homepage", standin::Fault::failing(503, 3));
    userService->loadHomePage();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(eventTypes(), QStringList { AlertEvent::SHOW_OFFLINE });
    ASSERT_TRUE(retry());
    ASSERT_TRUE(retry());
    ASSERT_TRUE(retry());
    // One offline alert for three failures: later failures in the same outage stay silent.
    EXPECT_EQ(eventTypes(), (QStringList { AlertEvent::SHOW_OFFLINE, UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE }));
    EXPECT_EQ(delays, (QList<int> { 2000, 4000, 8000 }));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(log.named(ParvelEventTypes::USER_HOMEPAGE_LOAD_ERROR).size(), 3);
    EXPECT_TRUE(inventory->categories());
}

TEST_F(HomePageRecoveryTest, AnUnreadablePageIsRetriedToo)
{
    for (const char* variant : { "invalid-json", "not-array" }) {
        // Both lists start empty for each variant. The second round then shows that the success
        // before it reset the state: the alert comes again and the wait is back at 2000.
        events.clear();
        delays.clear();
        ASSERT_TRUE(standin.setHomePageVariant(variant));
        userService->loadHomePage();
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(eventTypes(), QStringList { AlertEvent::SHOW_OFFLINE }) << variant;
        EXPECT_EQ(delays, QList<int> { 2000 });
        ASSERT_TRUE(standin.setHomePageVariant("default"));
        ASSERT_TRUE(retry());
        EXPECT_EQ(count(UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE), 1) << variant;
    }
}

TEST_F(HomePageRecoveryTest, AShopThatWasDownIsAskedAgainOnceItIsBack)
{
    standin.stop();
    userService->loadHomePage();
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(retry());
    EXPECT_EQ(eventTypes(), QStringList { AlertEvent::SHOW_OFFLINE });
    standin.restart();
    ASSERT_TRUE(retry());
    EXPECT_EQ(eventTypes(), (QStringList { AlertEvent::SHOW_OFFLINE, UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE }));
    EXPECT_EQ(delays, (QList<int> { 2000, 4000 }));
}

TEST(RetryBackoff, DoublesFromTwoSecondsUpToTwentySeconds)
{
    RetryBackoff backoff;
    QList<int> waits;
    for (int i = 0; i < 7; ++i)
        waits << backoff.next();
    // After 16000 the doubled value would be 32000, so the limit of 20000 applies and holds for
    // every later wait until reset.
    EXPECT_EQ(waits, (QList<int> { 2000, 4000, 8000, 16000, 20000, 20000, 20000 }));
    backoff.reset();
    EXPECT_EQ(backoff.next(), 2000);
}

} // namespace
