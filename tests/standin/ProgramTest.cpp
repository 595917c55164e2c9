#include "support/StandinFixture.h"
#include "support/StandinHttp.h"

#include "standin/Backend.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The path is relative to the test's own executable, not to the working directory. The tests that
// use it skip themselves when no file is there.
QString program()
{
    return QCoreApplication::applicationDirPath() + "/../standin/parvel-standin";
}

// Starts the program and reads the REST base URL from its first line of output.
QString startProgram(QProcess& process, const QStringList& arguments)
{
    process.start(program(), arguments);
    if (!process.waitForStarted(5000))
        return {};
    // The wait also ends when the program exits, so an early failure does not use up the ten
    // seconds. Without a line to read the result is an empty string, as it is when the start
    // fails.
    standinWaitUntil([&] { return process.canReadLine() || process.state() != QProcess::Running; }, 10000);
    return QString::fromUtf8(process.readLine()).trimmed();
}

// Asks the program to end, and kills it if it is still running five seconds later.
void stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
}

TEST(StandinProgram, PrintsItsBaseUrlFirstAndKeepsItsDatabase)
{
    if (!QFileInfo::exists(program()))
        GTEST_SKIP() << "parvel-standin is not built";
    QTemporaryDir dir;
    // Port 0 lets the system choose a free port, so the real one is known only from the printed
    // URL. Both runs share these arguments and with them the database file.
    const QStringList arguments{"--port", "0", "--db", dir.filePath("shop.sqlite"), "--log", dir.filePath("log.jsonl")};
    {
        // The inner scope ends the first process before the second opens the same database. If the
        // assertion below returns early, the QProcess destructor kills the child.
        QProcess process;
        const QString base = startProgram(process, arguments);
        ASSERT_TRUE(base.startsWith("http://127.0.0.1:") && base.endsWith("/api/")) << qPrintable(base);
        EXPECT_EQ(standinHttp("PUT", base + "user/u5", "name=Kim", "application/x-www-form-urlencoded").status, 200);
        // Replacing /api/ at the end of the base URL turns it into the address of the admin log on
        // the same host and port.
        EXPECT_EQ(standinHttp("GET", QString(base).replace("/api/", "/__admin/log")).status, 403);
        stop(process);
    }
    QProcess process;
    const QString base = startProgram(process, arguments + QStringList{"--admin-hooks"});
    EXPECT_EQ(standinHttp("GET", base + "user/u5").json().object().value("name").toString(), "Kim");
    // The first run had its test hooks off; this one has them on.
    EXPECT_EQ(standinHttp("GET", QString(base).replace("/api/", "/__admin/log")).status, 200);
    stop(process);

    QProcess bad;
    // 99999 is above 65535, the highest TCP port. The program has to exit by itself with a failure
    // code instead of running on.
    bad.start(program(), {"--port", "99999"});
    ASSERT_TRUE(bad.waitForFinished(10000));
    EXPECT_NE(bad.exitCode(), 0);
}

TEST(StandinAdmin, TestHooksOverHttp)
{
    StandinFixture standin;
    const QString admin = standin.origin() + "/__admin/";
    const auto post = [&](const QString& hook, const QByteArray& body) {
        return standinHttp("POST", admin + hook, body, "application/json").status;
    };
    // The fault is good for one request, so the first brands request gets 502 and the next one
    // gets 200 again.
    EXPECT_EQ(post("fault", R"({"path":"/api/brands","kind":"status","status":502,"times":1})"), 200);
    EXPECT_EQ(standinHttp("GET", standin.restBaseUrl() + "brands?v=2").status, 502);
    EXPECT_EQ(standinHttp("GET", standin.restBaseUrl() + "brands?v=2").status, 200);
    EXPECT_EQ(post("fault", R"({"path":"/api/brands","kind":"explode"})"), 400);
    EXPECT_EQ(post("homepage", R"({"variant":"empty"})"), 200);
    EXPECT_EQ(standinHttp("GET", standin.restBaseUrl() + "homepage").body, "[]");
    EXPECT_EQ(post("homepage", R"({"variant":"nope"})"), 400);
    EXPECT_EQ(post("backend/confirm", R"({"email":"pending@example.test"})"), 200);
    EXPECT_EQ(post("backend/confirm", R"({"email":"ghost@example.test"})"), 404);
    EXPECT_EQ(post("backend/variant", R"({"record":"flox_config","variant":"forced"})"), 200);
    // Reads the variant straight from the server object, which shows that the hook changed the
    // server's state and did not just answer 200.
    EXPECT_EQ(standin.server().backend().recordVariant("flox_config"), "forced");

    // The hooks' own requests stay out of the log.
    const QJsonArray log = standinHttp("GET", admin + "log").json().array();
    // The three entries are the two brands requests and the homepage one; the hook posts in
    // between and this log request are not among them.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log.at(0).toObject().value("status").toInt(), 502);
    EXPECT_EQ(standinHttp("DELETE", admin + "log", {}, "application/json").status, 200);
    EXPECT_TRUE(standin.requests().isEmpty());
}

TEST(StandinServerLife, AClientThatLeavesDuringASlowReplyHarmsNothing)
{
    // Held by pointer so that the test can destroy the server while a client is still waiting for
    // a reply.
    auto standin = std::make_unique<StandinFixture>();
    standin->setFault("/api/homepage", standin::Fault::slow(200));
    {
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(standin->restBaseUrl() + "homepage")));
        // The abort must come after the server has taken the request and before the 200 ms are
        // over; otherwise there would be no waiting reply to abandon.
        ASSERT_TRUE(standin->waitForRequests(1));
        reply->abort();
        delete reply;
    }
    // An entry's status is 0 until its request is settled. It becomes -1, not an HTTP status, when
    // the client has gone before the reply.
    standinWaitUntil([&] { return standin->requests().first().status != 0; }, 3000);
    EXPECT_EQ(standin->requests().first().status, -1);
    EXPECT_EQ(standinHttp("GET", standin->restBaseUrl() + "brands?v=2").status, 200);

    // A server that goes while a slow reply waits.
    QNetworkAccessManager manager;
    QNetworkReply* pending = manager.get(QNetworkRequest(QUrl(standin->restBaseUrl() + "homepage")));
    // The third request, after the aborted homepage one and the brands one. The slow fault is
    // still set, so this reply is waiting when the server is destroyed.
    ASSERT_TRUE(standin->waitForRequests(3));
    standin.reset();
    // The client must see its connection end with an error, not wait on without an answer.
    EXPECT_TRUE(standinWaitUntil([&] { return pending->isFinished(); }, 3000));
    EXPECT_NE(pending->error(), QNetworkReply::NoError);
    delete pending;
}

TEST(StandinServerLife, AFixtureGoesDownAndComesBackOnItsPort)
{
    StandinFixture standin;
    const QString base = standin.restBaseUrl();
    const QByteArray like = R"({"email":"","fbid":"","user_id":"u3"})";
    EXPECT_EQ(standinHttp("POST", base + "item/A17/like?user_id=u3", like, "application/json").status, 200);
    standin.stop();
    const StandinHttpReply refused = standinHttp("GET", base + "user/u3/likes");
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(refused.error, QNetworkReply::ConnectionRefusedError);
    standin.restart();
    // The same base URL means the same port, so a client that kept the address can go on using it.
    EXPECT_EQ(standin.restBaseUrl(), base);
    EXPECT_EQ(standinHttp("GET", base + "user/u3/likes").json().array().size(), 1);
    // The log outlives the stop: it holds the POST from before and the GET from after the restart.
    // The refused request never reached a server and left no entry.
    ASSERT_EQ(standin.requests().size(), 2);
    EXPECT_EQ(standin.requests().first().method, "POST");
}

// Each run of the program is a process of its own, with its own hashing seed: the pictures it
// draws must still be the same bytes every time.
TEST(StandinProgram, DrawsTheSamePicturesInEveryRun)
{
    if (!QFileInfo::exists(program()))
        GTEST_SKIP() << "parvel-standin is not built";
    const QStringList paths { "items/A17/480.jpg", "items/B05/1080.jpg", "widgets/summer-1/2000x980.jpg", "cat/rings.jpg",
        "brands/lumen.png" };
    // Each call starts a process of its own and ends it, so the two lists of bodies come from
    // separate runs.
    const auto fetchAll = [&] {
        QProcess process;
        const QString base = startProgram(process, { "--port", "0" });
        QList<QByteArray> bodies;
        for (const QString& path : paths) {
            const StandinHttpReply reply = standinHttp("GET", QString(base).replace("/api/", "/img/") + path);
            EXPECT_EQ(reply.status, 200) << path.toStdString();
            bodies << reply.body;
        }
        stop(process);
        return bodies;
    };
    const QList<QByteArray> first = fetchAll();
    const QList<QByteArray> second = fetchAll();
    // The encoded bytes are compared, not the decoded pixels. An empty body counts as a failure,
    // since two failed fetches would otherwise be equal.
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        EXPECT_TRUE(!first.at(i).isEmpty() && first.at(i) == second.at(i))
            << paths.at(i).toStdString() << " changed from one run to the next";
}

} // namespace
