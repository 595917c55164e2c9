/*
 * Runs the HTTP loader against a small server on the loopback interface that can answer, drop,
 * stall or flood. Most tests give the server a reply for a path, call run() and then look at the
 * counters in Outcome and at the requests the server saw. The rule behind nearly all of them is
 * that a load ends once, either in a completion or in a failure, and not before load() has
 * returned. The loader needs a running event loop, so the tests pump it while they wait. Further
 * cases cover form encoding.
 */
#include "support/EventLoopWait.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "support/LoopbackResponder.h"

#include "platform/logging/Log.h"
#include "platform/net/HttpLoader.h"
#include "platform/net/UrlEncoding.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

using platform::net::HttpFailure;
using platform::net::HttpLoader;
using platform::net::HttpRequest;
using Behaviour = LoopbackResponder::Behaviour;

namespace {

// Counts what one loader reports.
struct Outcome {
    int completions = 0;
    int failures = 0;
    std::optional<HttpFailure> failure;
    QString body;

    // The handlers keep this object's address and the loader's, so neither may be moved while a
    // load can still report. The body is copied at completion because the next load clears the
    // loader's own.
    void attach(HttpLoader& loader)
    {
        loader.setHandlers([this, &loader] { ++completions, body = loader.data(); },
                           [this](const HttpFailure& f) { ++failures, failure = f; });
    }
    // Counts both kinds of ending, so two completions, two failures or one of each all show as 2.
    int ends() const { return completions + failures; }
};

class HttpLoaderTest : public ::testing::Test {
protected:
    // Declared before the loader and so destroyed after it: the server is still there when the
    // loader goes.
    LoopbackResponder server;
    HttpLoader loader;
    Outcome outcome;

    void SetUp() override { outcome.attach(loader); }

    // Loads and waits for the one ending, then a little longer to see that no second one follows.
    void run(const HttpRequest& request)
    {
        loader.load(request);
        // A failed ASSERT leaves run() but not the calling test, which is why the tests check the
        // outcome again before they use it.
        ASSERT_EQ(outcome.ends(), 0) << "an ending came before load() returned";
        ASSERT_TRUE(eventloop::waitUntil([&] { return outcome.ends() > 0; }));
        eventloop::pumpFor(50);
        EXPECT_EQ(outcome.ends(), 1);
        EXPECT_FALSE(loader.isLoading());
    }
};

TEST_F(HttpLoaderTest, GetSendsNoBodyAndKeepsTheAddressAsEncoded)
{
    // The longer target below is answered by this entry, so the path given here works as a prefix.
    server.setReply("/api/", { Behaviour::Answer, 200, R"({"ok":true})" });
    // The component holds characters that would otherwise split the address: "/" becomes %2F, "&"
    // %26, "?" %3F and "#" %23. Its "%" becomes %25, so the "%e" in the text is not taken for an
    // escape.
    const QString target = "/api//item/" + platform::net::encodeComponent("a/b&c?d%e#f g\u00e9");
    HttpRequest request(server.url(target));
    // Set on purpose on a GET; the server must see neither the body nor a Content-Type for it.
    request.setBody(QByteArray("ignored"));
    run(request);

    ASSERT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.body, R"({"ok":true})");
    EXPECT_EQ(loader.status(), 200);
    ASSERT_EQ(server.requests().size(), 1);
    const auto& seen = server.requests().first();
    EXPECT_EQ(seen.method, "GET");
    // The double slash and the escapes arrive exactly as written. Decoding and encoding again on
    // the way would change the path the server sees.
    EXPECT_EQ(seen.target, "/api//item/a%2Fb%26c%3Fd%25e%23f%20g%C3%A9");
    EXPECT_TRUE(seen.body.isEmpty());
    EXPECT_FALSE(seen.hasHeader("Content-Type"));
}

// One request with a body: what the caller sets and the Content-Type the server should then see.
struct BodyCase {
    const char* method;
    QByteArray contentType; // empty: none set on the request
    QByteArray expectedType;
};

class HttpLoaderBodyTest : public HttpLoaderTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(HttpLoaderBodyTest, SendsMethodBodyAndContentType)
{
    const BodyCase c = GetParam();
    server.setReply("/", { Behaviour::Answer, 200, "" });
    HttpRequest request(server.url("/api/item/7/like?user_id=null"), c.method);
    request.setHeader("X-Probe", "1");
    // Spelt in a different case from the check below, which is allowed because HTTP header names
    // ignore case.
    if (!c.contentType.isEmpty())
        request.setHeader("Content-type", c.contentType);
    request.setBody(QStringLiteral(R"({"email":"a+b@c.d"})"));
    run(request);

    ASSERT_EQ(outcome.completions, 1);
    ASSERT_EQ(server.requests().size(), 1);
    const auto& seen = server.requests().first();
    EXPECT_EQ(seen.method, c.method);
    // The body goes out byte for byte; "+" and "@" are not form-encoded even when the default
    // content type is used.
    EXPECT_EQ(seen.body, R"({"email":"a+b@c.d"})");
    EXPECT_EQ(seen.header("Content-Type"), c.expectedType);
    EXPECT_EQ(seen.header("X-Probe"), "1");
}

INSTANTIATE_TEST_SUITE_P(Methods, HttpLoaderBodyTest,
    ::testing::Values(BodyCase { "POST", "application/json", "application/json" },
                      BodyCase { "DELETE", "application/json", "application/json" },
                      BodyCase { "PUT", "", HttpRequest::DefaultContentType },
                      BodyCase { "POST", "", HttpRequest::DefaultContentType }),
    [](const auto& info) {
        // The method alone would not tell the two POST cases apart, so the name also says whether
        // a type was set.
        return test::caseName(info.index, std::string(info.param.method) + (info.param.contentType.isEmpty() ? " form" : " json"));
    });

struct FailureCase {
    const char* name;
    Behaviour behaviour;
    int status;
    // For HTTP errors the id equals the status, such as 404 for both. The other kinds get their id
    // from the network layer, so the test asks just for a value other than zero.
    int expectedErrorId; // 0: any network error id
};

class HttpLoaderFailureTest : public HttpLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpLoaderFailureTest, EndsInOneTransportFailure)
{
    const FailureCase c = GetParam();
    // The entry for "/" also answers "/x". Status and body matter for the answering cases; the
    // dropped and held ones do not deliver them in full.
    server.setReply("/", { c.behaviour, c.status, R"({"error":"no such thing, and a long body"})" });
    HttpRequest request(server.url("/x"));
    // Short, so that the case where the server holds the request ends within the wait in run().
    request.setIdleTimeout(300);
    run(request);

    ASSERT_EQ(outcome.failures, 1) << c.name;
    EXPECT_EQ(outcome.failure->kind, HttpFailure::Kind::Transport);
    EXPECT_FALSE(outcome.failure->text.isEmpty());
    if (c.expectedErrorId)
        EXPECT_EQ(outcome.failure->errorId, c.expectedErrorId);
    else
        EXPECT_NE(outcome.failure->errorId, 0);
    // An HTTP error still carries the server's body, which may explain it. The connection failures
    // are listed with status 200 and skip these checks.
    if (c.status >= 400) {
        EXPECT_EQ(outcome.failure->status, c.status);
        EXPECT_EQ(outcome.failure->body, R"({"error":"no such thing, and a long body"})");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HttpLoaderFailureTest,
    ::testing::Values(FailureCase { "status 500", Behaviour::Answer, 500, 500 },
                      FailureCase { "status 404", Behaviour::Answer, 404, 404 },
                      FailureCase { "status 400", Behaviour::Answer, 400, 400 },
                      FailureCase { "dropped", Behaviour::Drop, 200, 0 },
                      FailureCase { "cut mid-reply", Behaviour::Partial, 200, 0 },
                      FailureCase { "idle timeout", Behaviour::Hold, 200, 0 }),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.name);
        // Test names may hold just letters, digits and underscores, so "cut mid-reply" becomes
        // "cut_mid_reply".
        name.replace(' ', '_').replace('-', '_');
        return name.toStdString();
    });

// A request whose connection closes before any answer fails once and is not sent again behind
// the caller's back: an order sent twice is placed twice. First on a fresh connection, then on
// one kept from an answered request.
TEST_F(HttpLoaderTest, ARequestWhoseConnectionDropsIsSentOnce)
{
    server.setReply("/ok", { Behaviour::Answer, 200, R"({"ok":true})" });
    server.setReply("/order", { Behaviour::Drop, 200, {} });
    HttpRequest order(server.url("/order"));
    order.setMethod(QStringLiteral("POST"));
    order.setBody(QByteArray(R"({"item_id":"A17"})"));
    run(order);
    EXPECT_EQ(outcome.failures, 1);
    // Assigns in place, so the counters start again while the attached handlers still point at the
    // same object.
    outcome = {};
    run(HttpRequest(server.url("/ok")));
    EXPECT_EQ(outcome.completions, 1);
    outcome = {};
    run(order);
    EXPECT_EQ(outcome.failures, 1);
    int orders = 0;
    // Counts arrivals at the server and not endings in the loader, since a silent resend would
    // show up nowhere else.
    for (const auto& seen : server.requests())
        orders += seen.target == "/order" ? 1 : 0;
    // Two calls of run(order), so two arrivals; one resend would make it 3.
    EXPECT_EQ(orders, 2) << "a dropped request was sent again";
}

TEST_F(HttpLoaderTest, RefusedConnectionFailsLater)
{
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Closing the socket again leaves a number on which
    // nobody listens, so the connection is refused.
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    run(HttpRequest(QStringLiteral("http://127.0.0.1:%1/api/homepage").arg(port)));
    ASSERT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.failure->kind, HttpFailure::Kind::Transport);
    // No reply came, so there is no HTTP status to report.
    EXPECT_EQ(outcome.failure->status, 0);
}

TEST_F(HttpLoaderTest, StatusBelow400IsACompletion)
{
    server.setReply("/", { Behaviour::Answer, 204, "" });
    run(HttpRequest(server.url("/x")));
    EXPECT_EQ(outcome.completions, 1);
    // A 204 has no body, yet it ends as a completion like any other status below 400.
    EXPECT_EQ(loader.status(), 204);
}

TEST_F(HttpLoaderTest, OneRequestAtATime)
{
    // The server keeps the request open, so the loader is certain to be busy when the second load
    // is tried.
    server.setReply("/", { Behaviour::Hold });
    loader.load(HttpRequest(server.url("/a")));
    EXPECT_TRUE(loader.isLoading());
    // The refused call must not disturb the first request, which close() then ends without a
    // report.
    EXPECT_THROW(loader.load(HttpRequest(server.url("/b"))), std::logic_error);
    loader.close();
    EXPECT_FALSE(loader.isLoading());
}

TEST_F(HttpLoaderTest, ClosedOrDestroyedLoaderReportsNothing)
{
    server.setReply("/", { Behaviour::Answer, 200, "late" });
    loader.load(HttpRequest(server.url("/a")));
    // The event loop has not run since load(), so the reply cannot have been handled yet.
    loader.close();

    // Lives outside the block because the loader's handlers point to it and it is read after the
    // loader has gone.
    Outcome other;
    {
        HttpLoader shortLived;
        other.attach(shortLived);
        shortLived.load(HttpRequest(server.url("/b")));
    }
    // Gives late replies time to arrive; without pumping, the zero counts would prove nothing.
    eventloop::pumpFor(150);
    EXPECT_EQ(outcome.ends(), 0);
    EXPECT_EQ(other.ends(), 0);
}

TEST_F(HttpLoaderTest, BodyStaysReadableUntilTheNextLoad)
{
    server.setReply("/first", { Behaviour::Answer, 200, "one" });
    server.setReply("/second", { Behaviour::Hold });
    run(HttpRequest(server.url("/first")));
    // The loop turns a little more, so a body dropped by delayed clean-up would be noticed.
    eventloop::pumpFor(20);
    EXPECT_EQ(loader.data(), "one");
    loader.load(HttpRequest(server.url("/second")));
    // The old body is cleared by load() itself. The held reply cannot have replaced it, so an
    // empty result here comes from the clearing.
    EXPECT_TRUE(loader.data().isEmpty());
    loader.close();
}

TEST_F(HttpLoaderTest, AThrowingHandlerIsLoggedAndTheLoaderGoesOn)
{
    LogCapture log;
    server.setReply("/", { Behaviour::Answer, 200, "x" });
    int completions = 0;
    // Replaces the handlers attached in SetUp(), so Outcome sees nothing in this test; there is no
    // failure handler.
    loader.setHandlers([&] {
        ++completions;
        // Limits the extra load and the throw to the first completion, otherwise every completion
        // would start another request.
        if (completions == 1) {
            // The next request starts from inside the handler, as a queue does.
            loader.load(HttpRequest(server.url("/again")));
            throw std::runtime_error("handler broke");
        }
    }, {});
    loader.load(HttpRequest(server.url("/first")));
    // The second completion belongs to the load started before the throw, so the exception must
    // not have spoiled the loader's state.
    EXPECT_TRUE(eventloop::waitUntil([&] { return completions == 2; }));
    EXPECT_EQ(log.named("handler broke").size(), 1);
}

// A queue attaches fresh handlers for its next request from inside the handler that is running;
// the running one must still find what it captured.
TEST_F(HttpLoaderTest, AHandlerMayReplaceTheHandlersWhileItRuns)
{
    server.setReply("/", { Behaviour::Answer, 200, "x" });
    QStringList seen;
    // A lambda cannot name itself, so it receives itself as a parameter in order to attach the
    // next handler.
    const auto attachFor = [&](const QString& name, auto& self) -> void {
        const QString label = name + QString(64, QLatin1Char('.')); // too big to be stored inline
        // The label is captured by value and so lives inside the handler object. Replacing the
        // handlers would destroy it under the running call if the loader did not keep that object.
        loader.setHandlers(
            [&, label] {
                // True for the first completion alone: it attaches the second handler and starts
                // its load before it writes its own entry.
                if (seen.isEmpty()) {
                    self(QStringLiteral("second"), self);
                    loader.load(HttpRequest(server.url("/again")));
                }
                // Read after the handlers have been replaced, which is the point of the test.
                // Cutting at the first dot turns the padded label back into "first" or "second".
                seen << label.left(label.indexOf(QLatin1Char('.')));
            },
            {});
    };
    attachFor(QStringLiteral("first"), attachFor);
    loader.load(HttpRequest(server.url("/first")));
    EXPECT_TRUE(eventloop::waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, QStringList({ "first", "second" }));
}

TEST_F(HttpLoaderTest, AReplyOverItsCapFailsWithoutItsBodyAndTheLoaderGoesOn)
{
    server.setReply("/big", { Behaviour::Answer, 200, QByteArray(5000, 'x') });
    server.setReply("/small", { Behaviour::Answer, 200, "fits" });
    HttpRequest big(server.url("/big"));
    // The limit belongs to the request, not the loader. The reply has 5000 bytes, five times what
    // is allowed.
    big.setMaxReplyBytes(1000);
    run(big);
    ASSERT_EQ(outcome.failures, 1);
    EXPECT_TRUE(outcome.failure->text.contains("larger than 1000 bytes")) << qPrintable(outcome.failure->text);
    // What had arrived before the limit was reached must not be left for the caller as if it were
    // a reply.
    EXPECT_TRUE(loader.bytes().isEmpty());

    outcome = Outcome {};
    HttpRequest small(server.url("/small"));
    small.setMaxReplyBytes(1000);
    run(small);
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.body, "fits");
}

// A hostile server on this machine: each reply tries to hold the loader, fill its memory or take
// its headers elsewhere. Each ends in one failure, keeps no body and no bytes reach another
// server; the next request goes through.
struct HostileCase {
    const char* name;
    // Sets up the first server and, for the redirect to another origin, the second one as well.
    std::function<void(LoopbackResponder& server, LoopbackResponder& other)> arrange;
    // Empty where Qt stops reading on its own and the deadline or Qt's error ends the request.
    QString failureText;
};

class HttpLoaderHostileTest : public HttpLoaderTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    // A second server on its own port and therefore another origin. It should not receive a single
    // request in these cases.
    LoopbackResponder other;
};

TEST_P(HttpLoaderHostileTest, FailsAloneAndTheNextRequestGoesThrough)
{
    const HostileCase c = GetParam();
    c.arrange(server, other);
    HttpRequest request(server.url("/hostile"));
    // These three headers belong to the first server; a followed redirect would carry them to the
    // other one.
    request.setHeader("X-App-Id", "app-id");
    request.setHeader("X-Client-Key", "client-key");
    request.setHeader("X-Session-Token", "session");
    // The idle limit is far longer than the deadline, so a server that keeps sending a little is
    // stopped by the 1500 ms for the whole request.
    request.setIdleTimeout(5000);
    request.setDeadline(1500);
    run(request);
    ASSERT_EQ(outcome.failures, 1);
    EXPECT_TRUE(outcome.failure->text.contains(c.failureText)) << qPrintable(outcome.failure->text);
    EXPECT_TRUE(loader.bytes().isEmpty());
    // Zero capacity means the memory was given back, not merely that the length was set to zero.
    EXPECT_EQ(loader.bytes().capacity(), 0);
    EXPECT_TRUE(other.requests().isEmpty());
    // Read no further than the cap, whatever the framing (an endless body went on for 50 MB).
    if (c.failureText.contains("larger than")) {
        // The server counts what it has written, part of which may sit in socket buffers unread.
        // Twice the cap of 8388608 bytes, 16777216, leaves room for that and still catches endless
        // reading.
        EXPECT_LT(server.streamedBytes(), 2 * HttpRequest::DefaultMaxReplyBytes);
    }

    // The same loader is used again, so anything left over from the failed request would show
    // here.
    server.setReply("/next", { Behaviour::Answer, 200, "next" });
    outcome = Outcome {};
    HttpRequest next(server.url("/next"));
    next.setDeadline(3000);
    run(next);
    EXPECT_EQ(outcome.completions, 1) << qPrintable(outcome.failure ? outcome.failure->text : QString());
    EXPECT_EQ(outcome.body, "next");
}

// Builds a 302 reply whose Location header names the target; the caller chooses the path it is
// served on.
LoopbackResponder::Reply redirectTo(const QString& location)
{
    LoopbackResponder::Reply reply { Behaviour::Answer, 302, "" };
    reply.headers = { { "Location", location.toUtf8() } };
    return reply;
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpLoaderHostileTest,
    ::testing::Values(
        HostileCase { "endless_chunked_body",
            [](LoopbackResponder& s, LoopbackResponder&) { s.setReply("/hostile", { Behaviour::EndlessChunked }); },
            "larger than 8388608 bytes" },
        HostileCase { "endless_body_without_length",
            [](LoopbackResponder& s, LoopbackResponder&) { s.setReply("/hostile", { Behaviour::EndlessUnframed }); },
            "larger than 8388608 bytes" },
        HostileCase { "one_byte_now_and_then",
            [](LoopbackResponder& s, LoopbackResponder&) {
                // Data keeps arriving, so the expected text names the total time and not an idle
                // period.
                s.setReply("/hostile", { Behaviour::Trickle, 200, QByteArray(1000, 'x'), 100 });
            },
            "within 1500 ms in all" },
        HostileCase { "headers_that_never_end",
            [](LoopbackResponder& s, LoopbackResponder&) { s.setReply("/hostile", { Behaviour::HeaderFlood }); },
            "" },
        HostileCase { "a_few_large_headers",
            [](LoopbackResponder& s, LoopbackResponder&) {
                LoopbackResponder::Reply reply { Behaviour::Answer, 200, "{}" };
                // Eight headers of 16 KB make 128 KB in total, large in size but few in number.
                for (int i = 0; i < 8; ++i)
                    reply.headers.append({ "X-Large-" + QByteArray::number(i), QByteArray(16 * 1024, 'h') });
                s.setReply("/hostile", reply);
            },
            "headers" },
        HostileCase { "many_small_headers",
            [](LoopbackResponder& s, LoopbackResponder&) {
                LoopbackResponder::Reply reply { Behaviour::Answer, 200, "{}" };
                // The opposite case: 150 headers of a few bytes each, so it is their number that
                // counts.
                for (int i = 0; i < 150; ++i)
                    reply.headers.append({ "X-Small-" + QByteArray::number(i), "h" });
                s.setReply("/hostile", reply);
            },
            "" },
        HostileCase { "redirect_to_another_origin",
            [](LoopbackResponder& s, LoopbackResponder& o) {
                // The other server would answer with 200, so following the redirect would end in a
                // completion and leave an entry in its request list.
                o.setReply("/", { Behaviour::Answer, 200, "stolen" });
                s.setReply("/hostile", redirectTo(o.url("/steal")));
            },
            "" },
        HostileCase { "redirect_to_another_scheme",
            [](LoopbackResponder& s, LoopbackResponder&) { s.setReply("/hostile", redirectTo("file:///etc/passwd")); },
            "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpLoaderTest, ARedirectWithinTheOriginIsFollowedWithItsHeaders)
{
    // Both paths are on the same server, so the origin stays the same, unlike in the redirect
    // cases above.
    server.setReply("/moved", redirectTo(server.url("/here")));
    server.setReply("/here", { Behaviour::Answer, 200, "here" });
    HttpRequest request(server.url("/moved"));
    request.setHeader("X-App-Id", "app-id");
    run(request);
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.body, "here");
    // The first request is for "/moved" and the second for "/here", so last() is the one made by
    // following the redirect.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().last().header("X-App-Id"), "app-id");
}

TEST(UrlEncoding, FormFieldsAreEncodedCompletely)
{
    // The values contain the characters that separate fields: an unescaped "&" or "=" would split
    // the email into further fields, and "+" would be read as a space.
    const QByteArray body = platform::net::formEncode(
        { { "email", "a+b&c=d@e.f" }, { "name", "Jo Ann \u00e9" }, { "timezone", "0" } });
    // A space becomes %20 and not "+", the accented letter becomes its two UTF-8 bytes, and the
    // fields keep the order in which they were given.
    EXPECT_EQ(body, "email=a%2Bb%26c%3Dd%40e.f&name=Jo%20Ann%20%C3%A9&timezone=0");
    EXPECT_TRUE(platform::net::formEncode({}).isEmpty());
}

} // namespace
