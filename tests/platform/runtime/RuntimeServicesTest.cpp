/*
 * Checks three static services: file lookup below the application directory, handing URLs to a
 * replaceable handler, and a clock that can be held at a fixed time. Their settings are
 * process-wide, so each test puts back what it replaced.
 */
#include "platform/runtime/ApplicationDirectory.h"
#include "platform/runtime/RuntimeClock.h"
#include "platform/runtime/UrlOpener.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::runtime;

TEST(ApplicationDirectoryTest, FindsAndReadsFilesInsideItOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("Default-Portrait@2x.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bytes");
    f.close();
    ApplicationDirectory::setPath(dir.path());
    EXPECT_TRUE(ApplicationDirectory::exists("Default-Portrait@2x.png"));
    EXPECT_FALSE(ApplicationDirectory::exists("Default.png"));
    EXPECT_EQ(
        ApplicationDirectory::readAll("Default-Portrait@2x.png").value_or(QByteArray()), QByteArray("bytes"));
    EXPECT_FALSE(ApplicationDirectory::readAll("Default.png"));
    // Both a path that climbs out of the directory and an absolute one are refused, whether or not
    // such a file exists.
    EXPECT_FALSE(ApplicationDirectory::resolve("../outside.png"));
    EXPECT_FALSE(ApplicationDirectory::resolve("/etc/passwd"));
    EXPECT_FALSE(ApplicationDirectory::exists(""));
    ApplicationDirectory::resetPath();
    EXPECT_NE(ApplicationDirectory::path(), dir.path());
}

TEST(UrlOpenerTest, HandsValidUrlsToTheHandler)
{
    QList<QUrl> opened;
    UrlOpener::setHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(UrlOpener::openUrl(QUrl("tel:+911234567890")));
    EXPECT_TRUE(UrlOpener::openUrl(QUrl("https://example.com/guide")));
    // Without a scheme the URL is refused before the handler sees it, which is why two URLs are
    // counted below and not three.
    EXPECT_FALSE(UrlOpener::openUrl(QUrl("no scheme")));
    // Removes the handler, whose lambda refers to a local list that ends with this test.
    UrlOpener::setHandler({});
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.first().scheme(), "tel");
}

TEST(RuntimeClockTest, CountsFromLaunchAndCanBeHeld)
{
    RuntimeClock::start();
    const qint64 a = RuntimeClock::elapsedMs();
    EXPECT_GE(a, 0);
    RuntimeClock::setManualTime(8000);
    EXPECT_EQ(RuntimeClock::elapsedMs(), 8000);
    EXPECT_DOUBLE_EQ(RuntimeClock::elapsedSeconds(), 8.0);
    // An empty value releases the held clock, and real time since launch counts again, no earlier
    // than the first reading.
    RuntimeClock::setManualTime(std::nullopt);
    EXPECT_GE(RuntimeClock::elapsedMs(), a);
}
