/*
 * Checks how the deep link service starts, follows the signed-in user and turns link data into
 * deep_link_initiated events. The tests drive it from both ends: through its own init, setUserId
 * and logout, and through DeepLinkExtension, which supplies the session and the link data.
 * Whatever init should find, such as an unavailable extension, a session made earlier or waiting
 * link data, has to be arranged before it is called.
 */
#include "dravik/actions/WiredAppFixture.h"

#include "dravik/controller/event/DeepLinkEvent.h"
#include "dravik/service/DeepLinkService.h"

using namespace dravik;
using platform::extensions::DeepLinkExtension;
using platform::extensions::DeepLinkExtensionEvent;

namespace {

class DeepLinkServiceTest : public WiredAppFixture {
protected:
    // Recording begins before a test calls init, so a link raised while the service starts is
    // already counted.
    DeepLinkServiceTest() { record({ "deep_link_initiated" }); }
    std::shared_ptr<DeepLinkService> service()
    {
        return std::dynamic_pointer_cast<DeepLinkService>(get<IDeepLinkService>());
    }
};

TEST_F(DeepLinkServiceTest, WithoutASessionTheServiceStaysInactive)
{
    DeepLinkExtension::setAvailable(false);
    service()->init();
    EXPECT_FALSE(service()->isActive());
    EXPECT_EQ(log.count(platform::logging::Level::Error), 1);
    service()->setUserId("p1");
    service()->logout();
    // Once per run: no second try.
    DeepLinkExtension::setAvailable(true);
    service()->init();
    EXPECT_FALSE(service()->isActive());
    EXPECT_FALSE(DeepLinkExtension::session());
}

TEST_F(DeepLinkServiceTest, ASessionMadeElsewhereKeepsItInactive)
{
    const auto other = DeepLinkExtension::createSession();
    service()->init();
    EXPECT_FALSE(service()->isActive());
    EXPECT_EQ(log.count(platform::logging::Level::Error), 1);
}

TEST_F(DeepLinkServiceTest, TheIdentityFollowsSignInAndSignOut)
{
    // An id given before init is not carried into the session: the identity is still empty once
    // the session exists.
    service()->setUserId("before");
    service()->init();
    const auto session = DeepLinkExtension::session();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->identity().isEmpty());
    service()->setUserId("p1");
    EXPECT_EQ(session->identity(), "p1");
    service()->logout();
    EXPECT_TRUE(session->identity().isEmpty());
}

TEST_F(DeepLinkServiceTest, EveryReportOfALinkRaisesItAgain)
{
    // Handed over before init, the link waits and is raised once the service runs. The number 42
    // in the JSON reaches the event as the text "42".
    DeepLinkExtension::handLinkData(R"({"actionID":"open_item","actionData":42})");
    service()->init();
    ASSERT_TRUE(waitFor("deep_link_initiated"));
    const auto link = last<DeepLinkEvent>("deep_link_initiated");
    EXPECT_EQ(link->actionID(), "open_item");
    EXPECT_EQ(link->actionData(), QVariant("42"));
    DeepLinkExtension::handLinkData(R"({"actionID":"open_item","actionData":42})");
    EXPECT_TRUE(waitFor("deep_link_initiated", 2));
}

TEST_F(DeepLinkServiceTest, AFailedStartIsLoggedWithoutDetails)
{
    service()->init();
    // Dispatched on the session's own bus, so the log can be read straight afterwards without a
    // wait.
    DeepLinkExtension::session()->events()->dispatchEvent(std::make_shared<DeepLinkExtensionEvent>(
        DeepLinkExtensionEvent::START_FAILED, QString(), "No network"));
    const QList<LogCapture::Record> errors = log.named("No network");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().level, platform::logging::Level::Error);
    EXPECT_TRUE(errors.first().params.isEmpty());
    EXPECT_EQ(count("deep_link_initiated"), 0);
}

} // namespace
