/*
 * Drives RequestLog directly, without a server, to check three bounds on what it writes: secrets
 * are removed, long bodies are cut, and a full file is moved to a second name ending in .1.
 */
#include "standin/RequestLog.h"
#include "support/UnstampedLog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

standin::Request postOf(const QByteArray& body)
{
    standin::Request request;
    request.method = "POST";
    request.rawPath = "/api/item/order";
    request.segments = QStringList{"api", "item", "order"};
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body;
    return request;
}

// Returns -1 for a file that does not exist, so that it can be told from an empty one.
qint64 sizeOf(const QString& path)
{
    QFile file(path);
    return file.exists() ? file.size() : -1;
}

TEST(RequestLogBounds, ABodyIsRedactedBeforeItIsCutAndTheFileIsMovedAsideWhenFull)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("requests.log");
    constexpr qint64 maxFileBytes = 20000;
    standin::RequestLog log(path, maxFileBytes);

    // Keys come out sorted: one secret before the cut, one past it.
    QJsonObject order{{"pad", QString(5000, 'x')}, {"card_cvv", "0927"}, {"z_card_number", "4111111111111111"}};
    // The body is 5063 bytes long, so twenty of them come to about 100,000 bytes before cutting,
    // far more than the 20000 a file may hold.
    const QByteArray body = QJsonDocument(order).toJson(QJsonDocument::Compact);
    for (int i = 0; i < 20; ++i)
        log.finish(log.begin(postOf(body)), 200);

    const standin::LoggedRequest last = log.entries().last();
    EXPECT_EQ(last.body.size(), standin::RequestLog::MaxBodyBytes);
    // The entry still reports the full length of 5063, although its stored body is cut.
    EXPECT_EQ(last.bodySize, body.size());
    ASSERT_TRUE(sizeOf(path + ".1") > 0) << "the full file was not moved aside";
    // The 6000 bytes of slack are more than one whole body, so a file may pass its limit by an
    // entry.
    EXPECT_LE(sizeOf(path + ".1"), maxFileBytes + 6000);
    EXPECT_LE(sizeOf(path), maxFileBytes + 6000);
    for (const QString& file : {path, path + ".1"}) {
        const QByteArray text = test::unstampedLogFile(file);
        // An empty text would pass both searches below without proving anything.
        ASSERT_FALSE(text.isEmpty()) << file.toStdString();
        EXPECT_FALSE(text.contains("0927"));
        EXPECT_FALSE(text.contains("4111111111111111"));
    }
}

} // namespace
