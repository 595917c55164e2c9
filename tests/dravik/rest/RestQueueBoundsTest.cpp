#include "support/EventLoopWait.h"
#include "support/LoopbackResponder.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/service/RestService.h"

#include "platform/mvc/EventDispatcher.h"

#include <gtest/gtest.h>

#include <optional>

using dravik::RestService;
using platform::net::HttpFailure;
using Behaviour = LoopbackResponder::Behaviour;

namespace {

class BoundsClient : public RestService {
public:
    using RestService::RestService;
    QString body() const { return loader().data(); }
};

struct HostileReply {
    const char* name;
    LoopbackResponder::Reply reply;
    int deadlineMs;
    const char* failureMentions;
};

// A hostile server must not hold the one-at-a-time queue: its request fails within the request's
// own limits and the request waiting behind it goes through.
class RestQueueBoundsTest : public ::testing::TestWithParam<HostileReply> {
protected:
    RestQueueBoundsTest()
    {
        injector.mapValue<platform::mvc::IEventDispatcher>(std::make_shared<platform::mvc::EventDispatcher>());
        injector.mapSingleton<dravik::ConfigModel>();
        client = std::make_unique<BoundsClient>(injector);
    }

    platform::mvc::Injector injector;
    LoopbackResponder server;
    std::unique_ptr<BoundsClient> client;
};

TEST_P(RestQueueBoundsTest, FailsWithinItsLimitsAndTheNextRequestGoesThrough)
{
    const HostileReply c = GetParam();
    server.setReply("/hostile", c.reply);
    server.setReply("/next", { Behaviour::Answer, 200, R"({"ok":true})" });

    platform::net::HttpRequest hostile = RestService::createRequest(server.url("/hostile"));
    // The idle timeout stays the service's own, minutes long.
    hostile.setDeadline(c.deadlineMs);
    std::optional<HttpFailure> failure;
    bool hostileSucceeded = false;
    client->addRequest(hostile, [&] { hostileSucceeded = true; }, [&](const HttpFailure& f) { failure = f; });
    QString next;
    client->addRequest(RestService::createRequest(server.url("/next")), [&] { next = client->body(); });

    // Generous: the hostile server alone would hold the queue for minutes.
    ASSERT_TRUE(eventloop::waitUntil([&] { return !next.isEmpty(); }, 20000)) << c.name;
    EXPECT_FALSE(hostileSucceeded);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, HttpFailure::Kind::Transport);
    EXPECT_TRUE(failure->text.contains(QLatin1String(c.failureMentions))) << qPrintable(failure->text);
    EXPECT_TRUE(failure->body.isEmpty());
    EXPECT_EQ(next, R"({"ok":true})");
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, RestQueueBoundsTest,
    ::testing::Values(
        // Over the 8 MiB cap; the request's deadline plays no part.
        HostileReply { "reply_of_20_MiB", { Behaviour::Answer, 200, QByteArray(20 * 1024 * 1024, 'x') },
                       RestService::Deadline, "larger than" },
        HostileReply { "endless_chunked_reply", { Behaviour::EndlessChunked }, RestService::Deadline, "larger than" },
        // Never idle for the timeout, so only the deadline ends it.
        HostileReply { "one_byte_every_two_seconds", { Behaviour::Trickle, 200, QByteArray(100, 'x'), 2000 }, 3000,
                       "in all" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
