/*
 * Checks the log that the analytics extension writes: each tracking call becomes one JSON object
 * on a line of its own. The fixture names a file in a temporary directory through an environment
 * variable, the test creates the extension and calls its tracker, and the file is then read back
 * and compared. The extension's instance and the variable both belong to the whole process, so
 * every test has to leave them as it found them.
 */
#include "platform/extensions/AnalyticsExtension.h"

#include "platform/logging/Log.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <limits>

using platform::extensions::AnalyticsExtension;

namespace {

// Gives each test its own file, which does not exist until something is written to it. The
// variable must be set before the test calls create().
class AnalyticsExtensionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("analytics.jsonl");
        qputenv(AnalyticsExtension::FILE_VARIABLE, path.toUtf8());
    }
    void TearDown() override
    {
        // Without this the instance would live on into the next test, and the one that expects no
        // instance before create() would depend on the order of the run.
        AnalyticsExtension::destroy();
        qunsetenv(AnalyticsExtension::FILE_VARIABLE);
    }

    // Reads the file back as one object per line. A file that cannot be opened gives an empty
    // list, so a test's count of hits fails instead of the reading.
    QList<QJsonObject> lines() const
    {
        QList<QJsonObject> out;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // The line break after the last object leaves an empty piece behind it, which is no
            // hit.
            if (line.isEmpty())
                continue;
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
            // A line that does not parse fails the test but still adds an empty object, so the
            // later hits keep their index.
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
            out << doc.object();
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(AnalyticsExtensionTest, WritesEveryCallAsOneJsonObjectPerLine)
{
    AnalyticsExtension::create("UA-1");
    ASSERT_TRUE(AnalyticsExtension::isSupported());
    auto* tracker = AnalyticsExtension::instance();
    EXPECT_EQ(tracker->trackingId(), "UA-1");

    tracker->trackScreenView("Launch_image");
    tracker->trackEvent("Info", "parvel item_like", "", 0, QVariantMap { { "item_id", "17" }, { "liked", true } });
    tracker->trackTiming("Loading", 1234, "startup_command_fired", QString(), QVariant());
    tracker->trackException("parvel brands_load_error ||| couldnt add stack trace", true, QVariant());

    const auto hits = lines();
    // Reading from hits[0] to hits[3] would run past the list if a call were missing, so the count
    // is asserted first.
    ASSERT_EQ(hits.size(), 4);
    EXPECT_EQ(hits[0], (QJsonObject { { "call", "trackScreenView" }, { "id", "Launch_image" } }));
    // Whole objects are compared, so a missing or additional key fails too. An empty string stays
    // "" here, while the null QString of the timing call below is written as null, as is an
    // invalid QVariant.
    EXPECT_EQ(hits[1],
              (QJsonObject { { "call", "trackEvent" },
                             { "category", "Info" },
                             { "action", "parvel item_like" },
                             { "label", "" },
                             { "value", 0 },
                             { "extraParams", QJsonObject { { "item_id", "17" }, { "liked", true } } } }));
    EXPECT_EQ(hits[2],
              (QJsonObject { { "call", "trackTiming" },
                             { "category", "Loading" },
                             { "intervalMilliseconds", 1234 },
                             { "name", "startup_command_fired" },
                             { "label", QJsonValue::Null },
                             { "extraParams", QJsonValue::Null } }));
    EXPECT_EQ(hits[3],
              (QJsonObject { { "call", "trackException" },
                             { "exceptionDescription", "parvel brands_load_error ||| couldnt add stack trace" },
                             { "isFatal", true },
                             { "extraParams", QJsonValue::Null } }));
}

TEST_F(AnalyticsExtensionTest, ANumberThatIsNotOneIsWrittenAsNull)
{
    AnalyticsExtension::create("UA-1");
    // JSON has no way to write NaN. The call is still logged, with null as its value, so one bad
    // number does not cost the whole hit.
    AnalyticsExtension::instance()->trackEvent("Widget", "tap", QString(), std::numeric_limits<double>::quiet_NaN(),
                                               QVariant());
    const auto hits = lines();
    ASSERT_EQ(hits.size(), 1);
    EXPECT_TRUE(hits[0].value("value").isNull());
    EXPECT_TRUE(hits[0].value("label").isNull());
}

TEST_F(AnalyticsExtensionTest, AnErrorObjectShowsItsMessageAndTrace)
{
    AnalyticsExtension::create("UA-1");
    // The trace holds a line break on purpose. It has to be escaped inside the JSON string;
    // written raw it would split the hit in two and break the count below.
    const platform::logging::ErrorObject error { "broke", "frame 1\nframe 2" };
    AnalyticsExtension::instance()->trackEvent("Debug", "d", "", 0, QVariant::fromValue(error));
    const auto hits = lines();
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].value("extraParams").toObject(),
              (QJsonObject { { "message", "broke" }, { "stackTrace", "frame 1\nframe 2" } }));
}

TEST_F(AnalyticsExtensionTest, WritesNothingWithoutTheVariableOrInDryRun)
{
    // Having no file to write to does not make the extension unsupported: callers can go on
    // tracking, and nothing appears on disk.
    qunsetenv(AnalyticsExtension::FILE_VARIABLE);
    AnalyticsExtension::create("UA-1");
    EXPECT_TRUE(AnalyticsExtension::isSupported());
    AnalyticsExtension::instance()->trackScreenView("Home");
    EXPECT_FALSE(QFile::exists(path));

    qputenv(AnalyticsExtension::FILE_VARIABLE, path.toUtf8());
    AnalyticsExtension::create("UA-1");
    // The variable is set again for this half, and with the dry run on, the call must still leave
    // no file.
    AnalyticsExtension::instance()->setDryRun(true);
    AnalyticsExtension::instance()->trackScreenView("Home");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(AnalyticsExtensionTest, IsUnsupportedUntilCreated)
{
    // Nothing is created in this test. It holds in any order because the fixture destroys the
    // instance after each one.
    EXPECT_FALSE(AnalyticsExtension::isSupported());
    EXPECT_EQ(AnalyticsExtension::instance(), nullptr);
}

TEST_F(AnalyticsExtensionTest, AnUnwritableFileIsSkippedQuietly)
{
    // The directories in this path do not exist, and opening a file for writing does not make
    // them, so the log cannot be opened.
    qputenv(AnalyticsExtension::FILE_VARIABLE, dir.filePath("missing/dir/analytics.jsonl").toUtf8());
    AnalyticsExtension::create("UA-1");
    EXPECT_NO_FATAL_FAILURE(AnalyticsExtension::instance()->trackScreenView("Home"));
    // A second call follows the failed one, since a failure must not leave the tracker in a state
    // that breaks later calls.
    AnalyticsExtension::instance()->trackScreenView("Home");
}

} // namespace
