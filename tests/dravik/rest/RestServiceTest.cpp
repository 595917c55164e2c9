/*
 * Exercises the request queue of RestService against a real loopback server. Each test queues
 * requests with handlers, lets the event loop run until the client is idle, then compares what the
 * handlers wrote to the trace with what the server received. Replies and handlers need the event
 * loop, so a test can queue several requests and still know that none has ended. Order, failures,
 * unreadable replies and emptying of the queue are covered this way, followed by the request's own
 * method, body and time limits.
 */
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/LoopbackResponder.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/service/RestService.h"

#include "platform/mvc/EventDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

using dravik::HttpMethod;
using dravik::RestService;
using platform::logging::Level;
using platform::net::HttpFailure;
using Behaviour = LoopbackResponder::Behaviour;

namespace {

// The queue on its own, with the reply body made readable for the handlers.
class QueueClient : public RestService {
public:
    using RestService::RestService;
    // Handlers call this while they run, when the loader holds the reply to their own request.
    QString body() const { return loader().data(); }
};

class RestQueueTest : public ::testing::Test {
protected:
    RestQueueTest()
    {
        // The mappings come before the client is built, because the client is handed the injector
        // in its constructor.
        injector.mapValue<platform::mvc::IEventDispatcher>(std::make_shared<platform::mvc::EventDispatcher>());
        injector.mapSingleton<dravik::ConfigModel>();
        client = std::make_unique<QueueClient>(injector);
        // Also the answer for paths without a reply of their own: "/good" below is expected to
        // give "ok".
        server.setReply("/", { Behaviour::Answer, 200, "ok" });
    }

    QStringList targets() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            out << QString::fromLatin1(r.target);
        return out;
    }

    // A timeout fails the test but returns from this helper alone, so the expectations after the
    // call still run.
    void waitIdle() { ASSERT_TRUE(eventloop::waitUntil([&] { return !client->isRequesting(); })); }

    // Members are destroyed in reverse order, so the client goes before the server and the
    // injector it was built with.
    platform::mvc::Injector injector;
    LoopbackResponder server;
    std::unique_ptr<QueueClient> client;
    QStringList trace;
};

TEST_F(RestQueueTest, RunsRequestsOneAtATimeInOrder)
{
    // Each handler checks that the server has seen no later request while it was running.
    for (const char* name : { "a", "b", "c" }) {
        const QString target = QStringLiteral("/%1").arg(name);
        // The target is captured by value, since the loop variable is gone by the time the handler
        // runs.
        client->addRequest(RestService::createRequest(server.url(target)), [this, target] {
            trace << target;
            // If "/b" were sent before the handler of "/a" had finished, the last target here
            // would be "/b".
            EXPECT_EQ(targets().last(), target);
        });
        EXPECT_TRUE(client->isRequesting());
    }
    // Nothing has pumped the event loop yet, so a filled trace would mean a handler ran inside
    // addRequest.
    EXPECT_TRUE(trace.isEmpty()) << "a reply came before addRequest returned";
    waitIdle();
    EXPECT_EQ(trace, (QStringList { "/a", "/b", "/c" }));
    EXPECT_EQ(targets(), (QStringList { "/a", "/b", "/c" }));
}

TEST_F(RestQueueTest, RequestAddedFromAHandlerRunsAfterThoseWaiting)
{
    // "/waiting" is already queued when this handler adds "/added", so the new request goes behind
    // it. The count of 1 shows that adding from a handler sends nothing at once.
    client->addRequest(RestService::createRequest(server.url("/first")), [this] {
        trace << "first";
        client->addRequest(RestService::createRequest(server.url("/added")), [this] { trace << "added"; });
        EXPECT_EQ(server.requests().size(), 1);
    });
    client->addRequest(RestService::createRequest(server.url("/waiting")), [this] { trace << "waiting"; });
    waitIdle();
    EXPECT_EQ(trace, (QStringList { "first", "waiting", "added" }));
}

TEST_F(RestQueueTest, FailureIsLoggedWithAddressIdAndTextThenTheQueueGoesOn)
{
    LogCapture log;
    server.setReply("/broken", { Behaviour::Answer, 500, "{}" });
    const QString brokenUrl = server.url("/broken");
    std::optional<HttpFailure> seen;
    // The success handler would leave "wrong" in the trace, so a trace of just "next" also proves
    // that it did not run.
    client->addRequest(RestService::createRequest(brokenUrl), [this] { trace << "wrong"; },
                       [&](const HttpFailure& f) { seen = f; });
    server.setReply("/silent", { Behaviour::Drop });
    client->addRequest(RestService::createRequest(server.url("/silent")));
    client->addRequest(RestService::createRequest(server.url("/next")), [this] { trace << "next"; });
    waitIdle();

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->errorId, 500);
    EXPECT_EQ(trace, QStringList { "next" });
    // One record for each failure, also for the one queued without an error handler.
    ASSERT_EQ(log.count(Level::Error), 2);
    const auto record = log.records().first();
    EXPECT_TRUE(record.message.contains("transport failure"));
    // A transport record carries the address, the error id and the text, in that order; for an
    // HTTP error the id is the status, here 500.
    EXPECT_EQ(record.params, (QVariantList { brokenUrl, 500, seen->text }));
    EXPECT_TRUE(log.records().at(1).message.contains("transport failure"));
    EXPECT_EQ(log.records().at(1).params.value(0), server.url("/silent"));
}

// A success handler that cannot read its reply throws: the request ends as a failure instead.
TEST_F(RestQueueTest, AReplyItsHandlerCannotReadFailsItsRequestAndTheNextStarts)
{
    LogCapture log;
    server.setReply("/bad", { Behaviour::Answer, 200, "not json" });
    std::optional<HttpFailure> seen;
    client->addRequest(RestService::createRequest(server.url("/bad")), [] { throw std::runtime_error("no items"); },
                       [&](const HttpFailure& f) { seen = f; });
    client->addRequest(RestService::createRequest(server.url("/bad/unhandled")), [] { throw std::runtime_error("x"); });
    client->addRequest(RestService::createRequest(server.url("/good")), [this] { trace << client->body(); });
    waitIdle();
    EXPECT_EQ(trace, QStringList { "ok" });
    ASSERT_TRUE(seen);
    // The exchange itself went well, hence status 200; the kind tells a reply the handler rejected
    // from a transport failure. The exception's text is carried into the failure's text.
    EXPECT_EQ(seen->kind, HttpFailure::Kind::Unreadable);
    EXPECT_EQ(seen->status, 200);
    EXPECT_TRUE(seen->text.contains("no items")) << seen->text.toStdString();
    // One record each, none of them an uncaught error; the address and the reason travel with it.
    ASSERT_EQ(log.count(Level::Error), 2);
    const auto record = log.records().first();
    EXPECT_EQ(record.message, "Unknown error: unreadable reply");
    // Two parameters here, against three for a transport failure: the address, then an error
    // object with the same message the failure handler got.
    ASSERT_EQ(record.params.size(), 2);
    EXPECT_EQ(record.params.at(0), server.url("/bad"));
    const auto error = platform::logging::ErrorObject::fromParameter(record.params.at(1));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, seen->text);
    EXPECT_EQ(log.records().at(1).params.value(0), server.url("/bad/unhandled"));
}

TEST_F(RestQueueTest, EmptyingTheQueueLetsTheCurrentRequestEnd)
{
    client->addRequest(RestService::createRequest(server.url("/current")), [this] { trace << "current"; });
    client->addRequest(RestService::createRequest(server.url("/dropped")), [this] { trace << "dropped"; });
    client->emptyRequestsQueue();
    waitIdle();
    // Once the client is idle, a dropped request that was sent after all gets 50 ms more to reach
    // the server and show up in the targets.
    eventloop::pumpFor(50);
    EXPECT_EQ(trace, QStringList { "current" });
    EXPECT_EQ(targets(), QStringList { "/current" });
}

TEST_F(RestQueueTest, BodiesAndHeadersFollowTheMethod)
{
    const QJsonObject data { { "email", "a@b.c" } };
    // The same data goes to both methods: GET sends no body and no content type, DELETE sends the
    // data as compact JSON.
    client->addRequest(RestService::createRequest(server.url("/get"), HttpMethod::GET, data));
    client->addRequest(RestService::createRequest(server.url("/delete"), HttpMethod::DELETE, data));
    waitIdle();
    ASSERT_EQ(server.requests().size(), 2);
    const auto& get = server.requests().at(0);
    EXPECT_TRUE(get.body.isEmpty());
    EXPECT_FALSE(get.hasHeader("Content-type"));
    const auto& del = server.requests().at(1);
    EXPECT_EQ(del.method, "DELETE");
    EXPECT_EQ(del.body, R"({"email":"a@b.c"})");
    EXPECT_EQ(del.header("Content-type"), "application/json");
}

TEST(RestRequest, OnlyTheFourUpperCaseMethodsAreValid)
{
    for (const QString& m : { HttpMethod::GET, HttpMethod::POST, HttpMethod::PUT, HttpMethod::DELETE }) {
        EXPECT_TRUE(HttpMethod::isValid(m));
        // Both are in milliseconds: 20 minutes without activity, and 1 minute for the request as a
        // whole.
        EXPECT_EQ(RestService::createRequest("http://h/", m).idleTimeout(), 1200000);
        EXPECT_EQ(RestService::createRequest("http://h/", m).deadline(), 60000);
    }
    try {
        RestService::createRequest("http://h/", "get");
        FAIL() << "lower-case method accepted";
    } catch (const std::invalid_argument& e) {
        // The check is case-sensitive and happens in createRequest, before anything is queued; the
        // message quotes the method as given.
        EXPECT_STREQ(e.what(), "Wrong HTTP method: get");
    }
    EXPECT_FALSE(HttpMethod::isValid("PATCH"));
}

} // namespace
