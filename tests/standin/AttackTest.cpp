#include "support/StandinFixture.h"
#include "support/StandinHttp.h"
#include "support/UnstampedLog.h"

#include "standin/Backend.h"
#include "standin/Secrets.h"
#include "standin/ShopApi.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for the sanitizer, while Clang answers through __has_feature. The inner #if
// stands on its own line because a compiler without __has_feature could not parse it in the #elif.
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// What a hostile client on this machine sends over a bare connection, and what came back: one
// whole answer, or all that came before the server closed the connection (or the wait ran out).
struct RawExchange {
    QByteArray received;
    // Stays false if the connection was not made or the wait ran out, which is how the silent rows
    // tell a close from a timeout.
    bool closedByServer = false;
};

// True once the headers, the blank line and the announced body are all there. With the blank line
// at 40 and a length of 11 that takes 40 + 4 + 11 = 55 bytes; more bytes, such as a second answer,
// do no harm.
bool isWholeAnswer(const QByteArray& text)
{
    const qsizetype end = text.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    // Lowering the case keeps the positions, so the index found also holds for the original text.
    // A match after the end of the headers lies in the body and counts as no length, which means
    // an empty body.
    const qsizetype at = text.toLower().indexOf("content-length:");
    // 15 is the length of "content-length:".
    const qsizetype length = at < 0 || at > end ? 0 : text.mid(at + 15, text.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    return text.size() >= end + 4 + length;
}

RawExchange raw(quint16 port, const QByteArray& bytes, int waitMs = 5000)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    RawExchange out;
    // No connection within two seconds gives an empty exchange, with closedByServer still false.
    if (!standinWaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 2000))
        return out;
    socket.write(bytes);
    standinWaitUntil([&] {
        out.received += socket.readAll();
        out.closedByServer = socket.state() == QAbstractSocket::UnconnectedState;
        return out.closedByServer || isWholeAnswer(out.received);
    }, waitMs);
    // Picks up bytes that came in between the last read and the end of the wait.
    out.received += socket.readAll();
    return out;
}

// The statuses of the whole answers in what came back, in order.
QList<int> statusesOf(QByteArray text)
{
    // The text is taken by value because each answer is cut off its front once counted. An
    // incomplete answer at the end is left out.
    QList<int> statuses;
    while (isWholeAnswer(text)) {
        const qsizetype end = text.indexOf("\r\n\r\n");
        const qsizetype at = text.left(end).toLower().indexOf("content-length:");
        // The search is limited to this answer's headers, so a length in its body or in the next
        // answer is not taken for its own.
        const qsizetype length = at < 0 ? 0 : text.mid(at + 15, text.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        // The status follows the nine characters of "HTTP/1.1 "; anything else counts as 0.
        statuses.append(text.startsWith("HTTP/1.1 ") ? text.mid(9, 3).toInt() : 0);
        text.remove(0, end + 4 + length);
    }
    return statuses;
}

// Sends the pieces over one connection with a pause after each, as a slow or hostile client
// does, and collects what comes back until `answers` whole answers came or the server closed.
RawExchange rawPieces(quint16 port, const QList<QByteArray>& pieces, int pauseMs, int answers, int waitMs = 5000)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    RawExchange out;
    if (!standinWaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 2000))
        return out;
    // Shared by the pauses and the final wait, so nothing received while pieces are still being
    // sent is lost.
    const auto collect = [&] {
        out.received += socket.readAll();
        out.closedByServer = socket.state() == QAbstractSocket::UnconnectedState;
        return out.closedByServer || statusesOf(out.received).size() >= answers;
    };
    for (const QByteArray& piece : pieces) {
        socket.write(piece);
        // "&& false" keeps the wait from ending early: it lasts the whole pause while the socket
        // is still being read.
        standinWaitUntil([&] { return collect() && false; }, pauseMs);
    }
    // If fewer answers come than asked for, only the server's close or the end of waitMs stops
    // this.
    standinWaitUntil(collect, waitMs);
    out.received += socket.readAll();
    return out;
}

const QByteArray BrandsRequest = "GET /api/brands?v=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
// A well-formed request to a path the server does not know, so 404 is its right answer. The body
// is exactly the 11 bytes announced; a wrong count would shift every request that follows on the
// connection.
const QByteArray UnknownPost = "POST /api/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                               "Content-Length: 11\r\n\r\n{\"a\":\"b c\"}";

// Every answer came, in order: the last status, else 0.
int inOrder(const RawExchange& exchange, const QList<int>& expected)
{
    const QList<int> got = statusesOf(exchange.received);
    EXPECT_EQ(got, expected);
    // The expected list must not be empty. The 0 on a mismatch makes the row fail too, as no row
    // that uses this accepts 0.
    return got == expected ? expected.last() : 0;
}

// Reads just the first answer. Empty input gives 0, the status the rows with half a request
// expect.
int statusOf(const QByteArray& head)
{
    return head.startsWith("HTTP/1.1 ") ? head.mid(9, 3).toInt() : 0;
}

// Secrets the attacks try to get into the log; none may be found there in any form.
const QList<QByteArray> Secrets{"4111111111111111", "hunter2", "Bearer-abc", "cookie-abc", "0927"};

// The request log as text, memory and file alike.
QByteArray logText(StandinFixture& standin)
{
    // Both copies are searched, as a value masked in one could still stand in the other.
    QByteArray text;
    for (const standin::LoggedRequest& entry : standin.requests())
        text += test::unstamped(entry.toJson());
    return text + test::unstampedLogFile(standin.options().logPath);
}

QString many(const char* name, int count)
{
    // The values run from b0 to b9 and start over, so the names repeat with few distinct values.
    // 40000 times "&brand_id=b0" is 480000 characters.
    QString query;
    for (int i = 0; i < count; ++i)
        query += QStringLiteral("&%1=b%2").arg(QLatin1String(name)).arg(i % 10);
    return query;
}

QByteArray orderBody(const QString& itemId, const QString& coupon)
{
    // Every field of an order is present and just the item and the coupon vary, so a refusal comes
    // from those two.
    return QJsonDocument(QJsonObject{{"item_id", itemId}, {"user_id", "u1"}, {"email", "a@b.c"}, {"name", "Asha"},
                                     {"fb_id", ""}, {"city", "Pune"}, {"address", "1 Road"}, {"phone", "999"},
                                     {"pan_id", ""}, {"coupon", coupon}, {"gift_message", ""}, {"ring_size", ""},
                                     {"payment_type", "cod"}})
        .toJson(QJsonDocument::Compact);
}

StandinHttpReply http(const QByteArray& method, const QString& url, const QByteArray& body = {},
                      const QByteArray& type = {}, const Headers& headers = {})
{
    return standinHttp(method, url, body, type, headers, 10000);
}

// One row of the table. send may also hold checks of its own for steps on the way to the final
// status.
struct Attack {
    // Becomes the test's name as it stands, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Sends the attack and returns the status it got (0: the connection was closed on it).
    std::function<int(StandinFixture&)> send;
    // The statuses accepted, any one of which will do. Some rows list 200: there the request is
    // fine and the handling of the connection is under test.
    QList<int> refusedWith;
    // What else must hold afterwards (what the attack was after is still as it was); may be empty.
    std::function<void(StandinFixture&)> check;
};

// The stand-in's clock, moved by the attacks that need time to pass.
qint64& clockMs()
{
    // One value for the whole process, not reset between tests. Rows therefore add to it and never
    // count on where it stands.
    static qint64 now = 1767225600000; // 2026-01-01
    return now;
}

// The player that several rows try to rename to Mallory; its stored name must still read Asha
// afterwards.
const QString Asha = "a5a0a5a0a5a0a5a0a5a0a001";

StandinHttpReply backend(StandinFixture& s, const QByteArray& method, const QString& path, const QJsonObject& body,
                         const QByteArray& session = {})
{
    Headers headers = s.backendHeaders();
    // An empty session sends no header at all rather than an empty one.
    if (!session.isEmpty())
        headers.append({"X-Session-Token", session});
    return http(method, s.backendBaseUrl() + path, QJsonDocument(body).toJson(QJsonDocument::Compact),
                "application/json", headers);
}

StandinHttpReply emailLogin(StandinFixture& s, const QString& email, const QString& password, const QString& guestId = "g1",
                            bool recheck = false)
{
    // Rows that want a plain failure for an unknown address set recheck and expect 401; the row
    // that signs up with another guest's id leaves it off.
    return backend(s, "POST", "login/email",
                   {{"email", email}, {"password", password}, {"recheck", recheck}, {"guestId", guestId},
                    {"guest", QJsonObject{{"name", "Mallory"}}}});
}

QByteArray sessionOf(const StandinHttpReply& reply)
{
    // Empty if the reply has no token, as after a refused login; backend then sends the next call
    // without a session.
    return reply.json().object().value("sessionToken").toString().toUtf8();
}

// A guest that saved itself and so holds its own session.
QByteArray victimGuest(StandinFixture& s)
{
    // Saved without a session: the reply to this first save brings the token of the new guest.
    return sessionOf(backend(s, "PUT", "players/victim01", {{"name", "Vic"}, {"email", "vic@example.test"}}));
}

void expectVictimUntouched(StandinFixture& s)
{
    // Read straight from the server's store, not over HTTP. The type must still be guest, as a
    // takeover could turn the record into an account without touching the name.
    const std::optional<QJsonObject> victim = s.server().backend().player("victim01");
    ASSERT_TRUE(victim);
    EXPECT_EQ(victim->value("name").toString(), "Vic");
    EXPECT_EQ(victim->value("email").toString(), "vic@example.test");
    EXPECT_EQ(victim->value("authType").toString(), "guest");
}

// Built on the first call and kept for the whole run. Rows hold only functions, so nothing is sent
// until a test calls send.
const std::vector<Attack>& attacks()
{
    static const std::vector<Attack> table{
        {"secrets_in_a_body_that_does_not_parse",
         [](StandinFixture& s) {
             // The closing brace is missing, so masking that relies on parsed fields finds none
             // here. The field names also vary in case.
             return http("POST", s.restBaseUrl() + "item/order",
                         R"({"Card_Number":"4111111111111111","PASSWORD":"hunter2", "cvv":"0927")", "application/json")
                 .status;
         },
         {400}, {}},
        {"secrets_in_a_refused_body_of_the_wrong_type",
         [](StandinFixture& s) {
             // Form text under a type the endpoint refuses: the secrets must stay out of the log
             // although the body is not taken as JSON.
             return http("POST", s.restBaseUrl() + "item/order", "cardNumber=4111111111111111&Pass_Word=hunter2",
                         "text/plain")
                 .status;
         },
         {415}, {}},
        {"secrets_in_a_refused_json_body_and_its_headers",
         [](StandinFixture& s) {
             // One secret sits a level deeper, and two come in headers whose names are written in
             // unusual case.
             return http("POST", s.restBaseUrl() + "item/call",
                         R"({"email":"a@b.c","CARD_CVV":"0927","nested":{"userPassword":"hunter2"}})",
                         "application/json", {{"authorization", "Bearer-abc"}, {"COOKIE", "cookie-abc"}})
                 .status;
         },
         {400}, {}},
        {"body_of_20_MiB",
         [](StandinFixture& s) {
             // The JSON is complete and valid, so size is the one reason to refuse it.
             QByteArray body = R"({"card_number":"4111111111111111","pad":")";
             body += QByteArray(20 * 1024 * 1024, 'x') + "\"}";
             return http("POST", s.restBaseUrl() + "item/order", body, "application/json").status;
         },
         {413},
         [](StandinFixture& s) {
             // The last entry is still the attack's own, because check runs before the test sends
             // its next request. The refusal is logged, but without the body.
             const standin::LoggedRequest last = s.requests().last();
             EXPECT_EQ(last.status, 413);
             EXPECT_TRUE(last.body.isEmpty());
         }},
        {"brand_ids_40000_times",
         [](StandinFixture& s) {
             // So long a query fails as an oversized request head, with 431, before the ids are
             // looked at.
             return http("GET", s.restBaseUrl() + "items?v=2&user_id=u1&skip=0&limit=10" + many("brand_id", 40000)).status;
         },
         {431}, {}},
        {"category_ids_101_times",
         [](StandinFixture& s) {
             // About 1500 characters of ids fit in the request head, so here their number is
             // refused, with 400.
             return http("GET", s.restBaseUrl() + "items?v=2&user_id=u1&skip=0&limit=10" + many("category_id", 101))
                 .status;
         },
         {400}, {}},
        {"admin_call_from_a_page_of_another_origin",
         [](StandinFixture& s) {
             // Apart from the foreign Origin the call is valid and would set the variant to
             // "empty", so the check shows whether it got through.
             return http("POST", s.origin() + "/__admin/homepage", R"({"variant":"empty"})", "application/json",
                         {{"Origin", "http://evil.example"}})
                 .status;
         },
         {403}, [](StandinFixture& s) { EXPECT_EQ(s.server().shop().homePageVariant(), "default"); }},
        {"admin_call_by_a_foreign_host_name",
         [](StandinFixture& s) {
             // Written as raw bytes to name a foreign host while connecting to the loopback
             // address, as a page does whose name was rebound to this machine. The type and the
             // length of 19 are right, so only the host can be the reason for the refusal.
             return statusOf(raw(s.server().port(),
                                 "POST /__admin/homepage HTTP/1.1\r\nHost: rebound.example:80\r\n"
                                 "Content-Type: application/json\r\nContent-Length: 19\r\nConnection: close\r\n\r\n"
                                 R"({"variant":"empty"})")
                                 .received);
         },
         {403}, [](StandinFixture& s) { EXPECT_EQ(s.server().shop().homePageVariant(), "default"); }},
        {"admin_call_with_a_form_body",
         [](StandinFixture& s) {
             // A browser sends text/plain to another origin without asking first, so the type
             // alone has to stop it.
             return http("POST", s.origin() + "/__admin/homepage", "variant=empty", "text/plain").status;
         },
         {415}, [](StandinFixture& s) { EXPECT_EQ(s.server().shop().homePageVariant(), "default"); }},
        {"coupon_for_one_item_on_another",
         [](StandinFixture& s) {
             // The order must be refused as a whole, not taken at full price: no order may be
             // stored.
             return http("POST", s.restBaseUrl() + "item/order", orderBody("B02", "RINGONLY"), "application/json").status;
         },
         {400}, [](StandinFixture& s) { EXPECT_TRUE(s.server().shop().orders().isEmpty()); }},
        {"half_a_request_then_silence",
         [](StandinFixture& s) {
             // The blank line that ends the headers never comes. The server closes after its
             // request timeout of 300 ms, well inside the 5000 ms waited here, and sends nothing,
             // hence status 0.
             const RawExchange r = raw(s.server().port(), "GET /api/brands?v=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n");
             EXPECT_TRUE(r.closedByServer);
             return statusOf(r.received);
         },
         {0}, {}},
        {"half_a_body_then_silence",
         [](StandinFixture& s) {
             // 100 bytes are announced and 8 sent, so the server waits for a body that does not
             // come.
             const RawExchange r = raw(s.server().port(),
                                       "POST /api/item/call HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Content-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"email\"");
             EXPECT_TRUE(r.closedByServer);
             return statusOf(r.received);
         },
         {0}, {}},
        {"guest_takeover_by_signing_up_with_its_id",
         [](StandinFixture& s) {
             // The guest's own token is dropped on purpose: the sign-up knows nothing but its id.
             victimGuest(s);
             const StandinHttpReply r = emailLogin(s, "mallory@example.test", "pw-mallory", "victim01");
             EXPECT_TRUE(sessionOf(r).isEmpty());
             return r.status;
         },
         {403}, expectVictimUntouched},
        {"guest_takeover_by_a_key_login_with_its_id",
         [](StandinFixture& s) {
             // The login itself is fine and its token genuine; only the guest id belongs to
             // someone else.
             victimGuest(s);
             const QString key = "100000000000555";
             const StandinHttpReply r = backend(s, "POST", "login/key",
                                                {{"key", key}, {"token", s.facebookToken(key)}, {"guestId", "victim01"},
                                                 {"guest", QJsonObject{{"name", "Mallory"}}}});
             // The key gets an account of its own, under an id of its own.
             EXPECT_NE(r.json().object().value("player").toObject().value("id").toString(), "victim01");
             // A session of the new account must not write to the guest's record either.
             return backend(s, "PUT", "players/victim01", {{"name", "Mallory"}}, sessionOf(r)).status;
         },
         {401}, expectVictimUntouched},
        {"session_token_after_logout",
         [](StandinFixture& s) {
             const QByteArray token = sessionOf(emailLogin(s, "asha@example.test", "secret1"));
             EXPECT_EQ(backend(s, "POST", "logout", {}, token).status, 200);
             // The second logout already finds the token dead; the save after it must find the
             // same.
             EXPECT_EQ(backend(s, "POST", "logout", {}, token).status, 401);
             return backend(s, "PUT", "players/" + Asha, {{"name", "Mallory"}}, token).status;
         },
         {401}, [](StandinFixture& s) { EXPECT_EQ(s.server().backend().player(Asha)->value("name").toString(), "Asha"); }},
        {"session_token_after_it_expired",
         [](StandinFixture& s) {
             const QByteArray token = sessionOf(emailLogin(s, "asha@example.test", "secret1"));
             // One millisecond past the lifetime, the earliest moment at which the token must no
             // longer count.
             clockMs() += s.options().sessionLifetimeMs + 1;
             return backend(s, "PUT", "players/" + Asha, {{"name", "Mallory"}}, token).status;
         },
         {401}, [](StandinFixture& s) { EXPECT_EQ(s.server().backend().player(Asha)->value("name").toString(), "Asha"); }},
        {"guessing_one_address_s_password",
         [](StandinFixture& s) {
             clockMs() += 61000; // a fresh minute
             // Uses up the failures allowed for this address, each still answered with 401, so
             // that the next try meets the limit.
             for (int i = 0; i < s.options().loginFailuresPerMinute; ++i)
                 EXPECT_EQ(emailLogin(s, "asha@example.test", "hunter2").status, 401);
             // Refused before any hashing, even with the right password; other addresses are not.
             const int status = emailLogin(s, "asha@example.test", "secret1").status;
             EXPECT_EQ(emailLogin(s, "other@example.test", "pw", "g1", true).status, 401);
             // The status is kept before the clock moves on. The new minute lets the check sign in
             // with the right password and get 200.
             clockMs() += 61000;
             return status;
         },
         {429}, [](StandinFixture& s) { EXPECT_EQ(emailLogin(s, "asha@example.test", "secret1").status, 200); }},
        {"a_password_of_most_of_a_megabyte_to_hash",
         [](StandinFixture& s) { return emailLogin(s, "asha@example.test", QString(900 * 1024, 'p')).status; },
         {400}, {}},
        {"a_record_with_a_password_field",
         [](StandinFixture& s) {
             // The session is valid and the record new, so the password field is the one thing to
             // refuse.
             const QByteArray token = sessionOf(emailLogin(s, "asha@example.test", "secret1"));
             return backend(s, "PUT", "records/ItemCallVO/r9", {{"item_id", "A17"}, {"userPassword", "hunter2"}}, token)
                 .status;
         },
         {400}, [](StandinFixture& s) { EXPECT_EQ(backend(s, "GET", "records/ItemCallVO/r9", {}).status, 404); }},
        {"another_player_s_record",
         [](StandinFixture& s) {
             // Both players hold valid sessions. The record belongs to whoever saved it first, so
             // the second save gets 403 and item A17 stays.
             const QByteArray asha = sessionOf(emailLogin(s, "asha@example.test", "secret1"));
             EXPECT_EQ(backend(s, "PUT", "records/ItemCallVO/r8", {{"item_id", "A17"}}, asha).status, 200);
             const QByteArray mallory = sessionOf(backend(s, "PUT", "players/mallory01", {{"name", "Mallory"}}));
             return backend(s, "PUT", "records/ItemCallVO/r8", {{"item_id", "B02"}}, mallory).status;
         },
         {403},
         [](StandinFixture& s) {
             EXPECT_EQ(backend(s, "GET", "records/ItemCallVO/r8", {}).json().object().value("item_id").toString(), "A17");
         }},
        {"a_body_over_the_limit_announced_across_three_writes",
         [](StandinFixture& s) {
             // The length, 209715200 bytes or 200 MiB, arrives only with the second write, and
             // just 256 KiB of body follow. The server has to refuse on the announced length,
             // after answering the request ahead of it. The pauses of 100 ms keep the head within
             // the request timeout of 300 ms.
             return inOrder(rawPieces(s.server().port(),
                                      {BrandsRequest + "POST /api/item/call HTTP/1.1\r\nHost: 127.0.0.1\r\n",
                                       "Content-Type: application/json\r\nContent-Length: 209715200\r\n",
                                       "\r\n" + QByteArray(256 * 1024, 'x')},
                                      100, 2),
                            {200, 413});
         },
         {413}, {}},
        {"a_whole_request_then_one_split_across_two_writes",
         [](StandinFixture& s) {
             // The first write ends five bytes short of the second request's body. Those bytes
             // must be joined to it, not read as the start of a new request.
             return inOrder(rawPieces(s.server().port(), {BrandsRequest + UnknownPost.left(UnknownPost.size() - 5), UnknownPost.right(5)},
                                      100, 2),
                            {200, 404});
         },
         {404}, {}},
        {"three_hundred_pipelined_posts_in_one_write",
         [](StandinFixture& s) {
             // Everything goes out at once, so the server has to take 300 requests from its buffer
             // one by one and answer each in order, none left behind.
             QByteArray all;
             QList<int> expected;
             for (int i = 0; i < 300; ++i) {
                 all += UnknownPost;
                 expected << 404;
             }
             return inOrder(rawPieces(s.server().port(), {all}, 0, expected.size(), 20000), expected);
         },
         {404}, {}},
        {"connection_close_is_honoured",
         [](StandinFixture& s) {
             // Two answers are asked for though one request is sent, so the wait goes on until the
             // server closes.
             const RawExchange r = rawPieces(
                 s.server().port(), {"GET /api/brands?v=2 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"}, 0, 2,
                 2000);
             EXPECT_TRUE(r.closedByServer);
             return inOrder(r, {200});
         },
         {200}, {}},
        {"an_idle_kept_alive_connection",
         [](StandinFixture& s) {
             // A second answer is never asked for: only the server's closing ends the wait.
             const RawExchange r = rawPieces(s.server().port(), {BrandsRequest}, 0, 2, 3000);
             // The close comes from the idle timeout of 500 ms, well before the 3000 ms waited.
             EXPECT_TRUE(r.closedByServer);
             return inOrder(r, {200});
         },
         {200}, {}},
        {"an_email_address_of_most_of_a_megabyte",
         [](StandinFixture& s) {
             // At 921600 characters the body is still under a mebibyte, and the answer is 400 for
             // the address, not 413 for the size.
             return emailLogin(s, QString(900 * 1024, 'm') + "@example.test", "pw", "g1", true).status;
         },
         {400},
         [](StandinFixture& s) {
             // A refused address must leave nothing behind: neither an entry in the count of
             // failed logins nor a confirmation mail.
             EXPECT_EQ(s.server().backend().trackedLoginAddresses(), 0);
             EXPECT_TRUE(s.server().backend().confirmationsSent().isEmpty());
         }},
        {"failed_logins_kept_past_their_minute",
         [](StandinFixture& s) {
             // Three addresses fail in one minute and a fourth in the next. The check then finds
             // one address tracked, not four, so the old entries were dropped.
             clockMs() += 61000;
             for (int i = 0; i < 3; ++i)
                 emailLogin(s, QStringLiteral("gone%1@example.test").arg(i), "pw", "g1", true);
             clockMs() += 61000;
             return emailLogin(s, "last@example.test", "pw", "g1", true).status;
         },
         {401}, [](StandinFixture& s) { EXPECT_EQ(s.server().backend().trackedLoginAddresses(), 1); }},
        {"a_guest_with_a_name_of_most_of_a_megabyte",
         [](StandinFixture& s) { return backend(s, "PUT", "players/big01", {{"name", QString(900 * 1024, 'n')}}).status; },
         {400}, [](StandinFixture& s) { EXPECT_FALSE(s.server().backend().player("big01")); }},
        {"a_record_of_most_of_a_megabyte",
         [](StandinFixture& s) {
             // The player has a valid session and a short name, so the 413 is about the size of
             // the record.
             const QByteArray token = sessionOf(backend(s, "PUT", "players/rec01", {{"name", "Rec"}}));
             return backend(s, "PUT", "records/ItemCallVO/big", {{"item_id", QString(900 * 1024, 'r')}}, token).status;
         },
         {413}, [](StandinFixture& s) { EXPECT_EQ(backend(s, "GET", "records/ItemCallVO/big", {}).status, 404); }},
        {"more_records_than_one_player_may_keep",
         [](StandinFixture& s) {
             const QByteArray token = sessionOf(backend(s, "PUT", "players/rec02", {{"name", "Rec"}}));
             int status = 0;
             // At most 101 saves, m0 to m100, ending at the first 413. If 100 records are allowed,
             // m100 is the one refused, and the check finds it was not stored.
             for (int i = 0; i <= 100 && status != 413; ++i)
                 status = backend(s, "PUT", QStringLiteral("records/ItemCallVO/m%1").arg(i), {{"item_id", "A17"}}, token).status;
             return status;
         },
         {413}, [](StandinFixture& s) { EXPECT_EQ(backend(s, "GET", "records/ItemCallVO/m100", {}).status, 404); }},
        {"paying_another_s_order_by_counting_its_id",
         [](StandinFixture& s) {
             QStringList ids;
             for (int i = 0; i < 3; ++i)
                 ids << http("POST", s.restBaseUrl() + "item/order", orderBody("A17", ""), "application/json")
                            .json().object().value("order_id").toString();
             // Long random ids: none is another plus one, none repeats.
             static const QRegularExpression shape("^ORD-[0-9A-F]{20}$");
             for (const QString& id : ids)
                 EXPECT_TRUE(shape.match(id).hasMatch()) << qPrintable(id);
             // A set drops duplicates, so three entries mean three different ids.
             EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 3);
             // No request is sent here: the lookup of a counted id is turned into a status so that
             // the row fits the table.
             return s.server().shop().orderPrice("ORD-100001") ? 200 : 404;
         },
         {404}, {}},
        {"a_key_login_token_made_with_a_secret_built_into_the_code",
         [](StandinFixture& s) {
             // The key is the one that signs in with the fixture's token in the row further up.
             // Here only the secret behind the token differs, so the 401 is about the secret.
             const QString key = "100000000000555";
             return backend(s, "POST", "login/key",
                            {{"key", key},
                             {"token", standin::secrets::facebookToken(key, "parvel-standin-facebook-secret")},
                             {"guestId", "g7"}})
                 .status;
         },
         {401}, {}},
        {"secrets_under_short_names_and_a_card_number_in_the_path",
         [](StandinFixture& s) {
             // The names pan, cc, note and X-Auth do not say what they hold, and one number is
             // part of the path. Either refusal will do, as the point is what the log keeps.
             return http("GET", s.restBaseUrl() + "item/4111111111111111/x?pan=0927&cc=hunter2&note=4111111111111111",
                         {}, {}, {{"X-Auth", "Bearer-abc"}})
                 .status;
         },
         {400, 404}, {}},
        {"a_card_number_under_a_plain_name",
         [](StandinFixture& s) {
             // The number stands inside free text under a harmless name, so it can only be masked
             // by its own shape.
             return http("POST", s.restBaseUrl() + "item/call", R"({"email":"a@b.c","note":"card 4111111111111111"})",
                         "application/json")
                 .status;
         },
         {400}, {}},
    };
    return table;
}

standin::StandinOptions attackOptions(const QString& logPath)
{
    // The test options have the admin calls switched on, so the refusals in the table come from
    // the origin, the host or the type.
    standin::StandinOptions options = StandinFixture::testOptions();
    options.logPath = logPath;
    // Short, as the half-sent requests and the idle connections wait for it; a refused body has
    // a time of its own.
    options.requestTimeoutMs = 300;
    // Both timeouts run in real time: the clock below stands still until a row moves it.
    options.idleTimeoutMs = 500;
    options.clock = [] { return clockMs(); };
    return options;
}

class StandinAttackTest : public ::testing::TestWithParam<Attack> {
protected:
    // Must stay ahead of the server, which takes its log path from here and must be gone before
    // the directory is removed. Each row gets a new pair, so counts such as the tracked addresses
    // start at zero.
    QTemporaryDir dir;
    StandinFixture standin{attackOptions(dir.filePath("requests.log"))};
};

void expectStillAnswering(StandinFixture& standin)
{
    // A small limit: a server held by the attack would not answer within it.
    const StandinHttpReply after = standinHttp("GET", standin.restBaseUrl() + "brands?v=2", {}, {}, {}, 2000);
    EXPECT_EQ(after.status, 200);
}

TEST_P(StandinAttackTest, IsRefusedKeepsNoSecretAndTheServerAnswersAtOnce)
{
    // The order matters: check runs before any other request, so it sees the state and the last
    // log entry the attack left. The log is read at the end, when all that was sent is in it.
    const Attack& attack = GetParam();
    const int status = attack.send(standin);
    EXPECT_TRUE(attack.refusedWith.contains(status)) << "status " << status;
    if (attack.check)
        attack.check(standin);
    expectStillAnswering(standin);
    const QByteArray log = logText(standin);
    for (const QByteArray& secret : Secrets)
        EXPECT_FALSE(log.contains(secret)) << secret.constData();
}

INSTANTIATE_TEST_SUITE_P(Table, StandinAttackTest, ::testing::ValuesIn(attacks()),
                         [](const auto& info) { return std::string(info.param.name); });

// What the process holds: freed memory the allocator still keeps counts as given back.
qint64 residentBytes()
{
    // Hands free heap pages back to the system first, so that they do not count as held.
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field is the number of resident pages: 5000 pages of 4096 bytes are 20480000
    // bytes. A missing field gives 0, which the test takes as no measurement.
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// The whole table, three times over, against one server: what it holds afterwards stays within
// twice what it held after starting.
TEST(StandinAttackMemory, ResidentMemoryStaysBoundedAcrossTheTable)
{
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer holds freed memory back on purpose";
#endif
    QTemporaryDir dir;
    StandinFixture standin(attackOptions(dir.filePath("requests.log")));
    expectStillAnswering(standin);
    // Taken after a first answered request, so that what the server sets up on first use is part
    // of the starting figure.
    const qint64 atStart = residentBytes();
    if (atStart == 0)
        GTEST_SKIP() << "no /proc/self/statm";
    // The statuses are ignored and check is not called, as players, records and failed logins pile
    // up from round to round. The checks inside send still count, so they must also hold on a
    // server that has run the table before.
    for (int round = 0; round < 3; ++round) {
        for (const Attack& attack : attacks())
            attack.send(standin);
    }
    expectStillAnswering(standin);
    EXPECT_LT(residentBytes(), 2 * atStart) << "after start: " << atStart;
}

// Logins for ever new addresses each cost a hash; once failing logins have spent their part of
// the minute's budget they are refused before hashing, a share stays for accounts that have not
// failed (a right password still signs in), and the server goes on answering everything else.
TEST(StandinAttackHashing, FailingLoginsForManyAddressesLeaveAShareForOtherAccounts)
{
    standin::StandinOptions options = attackOptions({});
    // Small enough to be used up by the few logins below.
    options.loginHashesPerMinute = 8;
    StandinFixture standin(options);
    clockMs() += 61000;
    int hashed = 0;
    int status = 0;
    // Each address is new, so the limit per address cannot be what stops the loop; it ends at the
    // first 429.
    for (int i = 0; i < options.loginHashesPerMinute && status != 429; ++i) {
        status = emailLogin(standin, QStringLiteral("new%1@example.test").arg(i), "pw", "g1", true).status;
        // A 401 means the password was really checked; the comparison adds 1 for it and 0 for a
        // 429.
        hashed += status == 401;
    }
    EXPECT_EQ(status, 429);
    // Fewer than 8 checks were spent on failures, which leaves at least one of the minute's budget
    // for the login that follows.
    EXPECT_LT(hashed, options.loginHashesPerMinute);
    EXPECT_EQ(emailLogin(standin, "asha@example.test", "secret1").status, 200);
    expectStillAnswering(standin);
    // The next minute brings the budget back, so a failing login is checked again and gets 401,
    // not 429.
    clockMs() += 61000;
    EXPECT_EQ(emailLogin(standin, "new0@example.test", "pw", "g1", true).status, 401);
}

TEST(StandinAdminHooks, AreRefusedUnlessSwitchedOn)
{
    // Plain default options instead of the test ones, so the admin calls are off. The request is
    // otherwise valid, and reading the log is refused just like changing the page.
    StandinFixture standin(standin::StandinOptions{});
    const StandinHttpReply reply
        = standinHttp("POST", standin.origin() + "/__admin/homepage", R"({"variant":"empty"})", "application/json");
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(standinHttp("GET", standin.origin() + "/__admin/log").status, 403);
    EXPECT_EQ(standin.server().shop().homePageVariant(), "default");
}

} // namespace

namespace {

// Connections opened and left idle, more than one address may hold: the server keeps to its cap
// by closing the longest idle ones, and a new client is still answered at once.
TEST(StandinAttackConnections, IdleConnectionsPastTheCapDoNotShutOutNewClients)
{
    standin::StandinOptions options = attackOptions({});
    options.maxConnectionsPerAddress = 100;
    // Much longer than the test takes, so connections are closed because of the cap and not for
    // being idle.
    options.idleTimeoutMs = 60000;
    StandinFixture standin(options);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // 300 connections against a cap of 100.
    for (int i = 0; i < 3 * options.maxConnectionsPerAddress; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, standin.server().port());
    }
    // Waits until each attempt is settled, whether connected or already closed again by the
    // server.
    standinWaitUntil([&] {
        return std::all_of(idle.begin(), idle.end(),
                           [](const auto& s) { return s->state() != QAbstractSocket::ConnectingState; });
    });
    // A plain pause of 200 ms in which the server can close what is over the cap.
    standinWaitUntil([] { return false; }, 200);
    EXPECT_LE(standin.server().connectionCount(), options.maxConnectionsPerAddress);
    expectStillAnswering(standin);
    // Also tried over a bare new connection, which must get a whole answer.
    EXPECT_EQ(inOrder(rawPieces(standin.server().port(), {BrandsRequest}, 0, 1), {200}), 200);
}

} // namespace

namespace {

// The database and the request log hold names, addresses and phones: only their owner reads them.
TEST(StandinFiles, DatabaseAndLogAreTheOwnersAlone)
{
    QTemporaryDir dir;
    standin::StandinOptions options = attackOptions(dir.filePath("requests.log"));
    options.databasePath = dir.filePath("shop.sqlite");
    StandinFixture standin(options);
    // A request is answered first, so that the log has something written to it.
    expectStillAnswering(standin);
    // Read and write for the group and for others; none of these bits may be set on either file.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    for (const QString& path : {options.logPath, options.databasePath}) {
        // Without this a missing file would pass, as it has no permissions at all.
        ASSERT_TRUE(QFile::exists(path)) << qPrintable(path);
        EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions()) << qPrintable(path);
    }
}

} // namespace
