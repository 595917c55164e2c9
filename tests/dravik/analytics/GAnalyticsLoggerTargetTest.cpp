/*
 * Sends log records and direct service calls through the analytics code and checks the JSON
 * objects that land in a file, one per line. The fixture points the extension at that file through
 * an environment variable, creates the extension and then adds the target to the shared log. A
 * test logs through the ordinary logger, reads the file back with hits() and compares the fields.
 * Log, extension and environment are process-wide, so tear-down has to undo each of them before
 * the next test starts.
 */
#include "dravik/service/GAnalyticsService.h"
#include "dravik/util/GAnalyticsLoggerTarget.h"
#include "platform/extensions/AnalyticsExtension.h"
#include "platform/logging/Log.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/FrameworkLogger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace dravik;
using platform::extensions::AnalyticsExtension;
using platform::logging::Level;
using platform::logging::Log;

namespace {

// The app's logging set-up with the analytics file in a temporary folder.
class AnalyticsLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("analytics.jsonl");
        // The path goes into the environment before the extension is created, and the target joins
        // the log last, so no record reaches the target while its file or extension is still
        // missing.
        qputenv(AnalyticsExtension::FILE_VARIABLE, path.toUtf8());
        AnalyticsExtension::create("UA-test");
        Log::addTarget(target);
    }
    void TearDown() override
    {
        // Undone in the reverse order: a target left in the shared log would go on receiving the
        // records of later tests after its extension was gone.
        Log::removeTarget(target);
        AnalyticsExtension::destroy();
        qunsetenv(AnalyticsExtension::FILE_VARIABLE);
    }

    // Reads the whole file afresh on each call, so call it after the last record. A file that
    // cannot be opened gives an empty list, the same result as nothing sent. The empty piece that
    // split() leaves after a final newline is skipped, while a line that is not a JSON object
    // would still count, as an empty object.
    QList<QJsonObject> hits() const
    {
        QList<QJsonObject> out;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    out << QJsonDocument::fromJson(line).object();
        return out;
    }
    // The action or description expected under the default format: the logger's short name, a
    // space, then the message.
    QString text(const QString& message) const { return Log::getLogger().shortName() + ' ' + message; }

    // googletest builds a new fixture for each test, so each one gets its own folder, removed
    // again with the fixture.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<GAnalyticsLoggerTarget> target = std::make_shared<GAnalyticsLoggerTarget>();
};

TEST_F(AnalyticsLogTest, DebugInfoAndWarningRecordsBecomeEventsWithTheirDetails)
{
    const QVariantMap details { { "email", "priya@example.in" }, { "flox_id", "p-1" } };
    Log::getLogger().debug("d", { details });
    // The second parameter must leave no trace: the expected object is the same as for the two
    // records logged with the details alone.
    Log::getLogger().info("user_likes_loaded", { details, "ignored second parameter" });
    Log::getLogger().warn("w", { details });

    const auto h = hits();
    // Stops the test here if the count is wrong, since the loop below indexes three hits.
    ASSERT_EQ(h.size(), 3);
    const QStringList categories { "Debug", "Info", "Warning" };
    const QStringList messages { "d", "user_likes_loaded", "w" };
    for (int i = 0; i < 3; ++i) {
        // Whole objects are compared, so a missing key or an additional one fails as well as a
        // wrong value.
        EXPECT_EQ(h[i],
                  (QJsonObject { { "call", "trackEvent" },
                                 { "category", categories[i] },
                                 { "action", text(messages[i]) },
                                 { "label", "" },
                                 { "value", 0 },
                                 { "extraParams", QJsonObject::fromVariantMap(details) } }));
    }
}

TEST_F(AnalyticsLogTest, AnInfoRecordWithoutParametersHasNoExtraParameters)
{
    Log::getLogger().info("splash_tapped");
    const auto h = hits();
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].value("label"), "");
    EXPECT_EQ(h[0].value("value"), 0);
    // isNull() is false for an absent key, which Qt reports as undefined, so the key must be
    // written with an explicit null.
    EXPECT_TRUE(h[0].value("extraParams").isNull());
}

// One record at an error level; withTrace says whether its parameters carry a stack trace that
// must show in the description.
struct ErrorCase {
    const char* name;
    Level level;
    QVariantList params;
    bool withTrace;
};

class ErrorRecordTest : public AnalyticsLogTest, public ::testing::WithParamInterface<ErrorCase> { };

TEST_P(ErrorRecordTest, BecomesAFatalExceptionWithTheTraceOrTheFallback)
{
    Log::getLogger().log(GetParam().level, "brands_load_error", GetParam().params);
    const auto h = hits();
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].value("call"), "trackException");
    EXPECT_EQ(h[0].value("isFatal"), true);
    EXPECT_TRUE(h[0].value("extraParams").isNull());
    const QString description = h[0].value("exceptionDescription").toString();
    // The separator is followed by two spaces before a trace but by one before the fallback text.
    // The error object's own message, "broke", is not part of the expected description.
    if (GetParam().withTrace)
        EXPECT_EQ(description, text("brands_load_error") + " |||  frame a\nframe b");
    else
        EXPECT_EQ(description, text("brands_load_error") + " ||| couldnt add stack trace");
}

// A map, a plain text and an empty parameter list all lead to the fallback; the error object
// supplies its trace at both Error and Fatal.
INSTANTIATE_TEST_SUITE_P(
    Records, ErrorRecordTest,
    ::testing::Values(
        ErrorCase { "details", Level::Error, { QVariantMap { { "url", "u" }, { "version", "0.3.2" } } }, false },
        ErrorCase { "url_text", Level::Error, { QStringLiteral("https://shop/api/brands?v=2") }, false },
        ErrorCase { "no_parameters", Level::Error, {}, false },
        ErrorCase { "error_object",
                    Level::Error,
                    { QVariant::fromValue(platform::logging::ErrorObject { "broke", "frame a\nframe b" }) },
                    true },
        ErrorCase { "fatal_error_object",
                    Level::Fatal,
                    { QVariant::fromValue(platform::logging::ErrorObject { "broke", "frame a\nframe b" }) },
                    true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsLogTest, ARecordAtAnotherLevelSendsNothing)
{
    // The target is called directly with cast numbers, so its own choice by level is tested
    // without a logger in between.
    target->log({}, "parvel", static_cast<Level>(64), 0, "odd", {}, {});
    target->log({}, "parvel", static_cast<Level>(0), 0, "odd", {}, {});
    EXPECT_TRUE(hits().isEmpty());
}

TEST_F(AnalyticsLogTest, AnExceptionInAListenerIsLoggedAsAnErrorAndTheNextEventStillArrives)
{
    platform::mvc::EventDispatcher bus;
    int delivered = 0;
    // The exception must not leave dispatchEvent(): if it did, the test would end before NEXT is
    // dispatched.
    bus.addEventListener("REPLY", [](const platform::mvc::EventPtr&) { throw std::runtime_error("bad reply"); });
    bus.addEventListener("NEXT", [&](const platform::mvc::EventPtr&) { ++delivered; });

    bus.dispatchEvent(std::make_shared<platform::mvc::Event>("REPLY"));
    bus.dispatchEvent(std::make_shared<platform::mvc::Event>("NEXT"));

    EXPECT_EQ(delivered, 1);
    const auto h = hits();
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].value("call"), "trackException");
    const QString description = h[0].value("exceptionDescription").toString();
    EXPECT_TRUE(description.startsWith(text("bad reply") + " |||  ")) << qPrintable(description);
    // The 6 is the length of the separator: one space, three bars and two spaces. The trace
    // differs from run to run, so the check asks for at least one character after it.
    EXPECT_GT(description.size(), text("bad reply").size() + 6) << "a stack trace follows";
}

TEST_F(AnalyticsLogTest, AFormatOfItsOwnOrNoneAtAll)
{
    target->setFormat("[{message}]");
    Log::getLogger().info("item_view");
    // A null format brings the default back, so the second hit again carries the short name while
    // the first has just the bracketed message.
    target->setFormat(QString());
    Log::getLogger().info("item_view");
    const auto h = hits();
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].value("action"), "[item_view]");
    EXPECT_EQ(h[1].value("action"), text("item_view"));
    EXPECT_EQ(GAnalyticsLoggerTarget::DEFAULT_FORMAT, "{shortName} {message}");
}

TEST_F(AnalyticsLogTest, TheServiceSendsToTheDefaultTrackerWhateverTrackerIsNamed)
{
    GAnalyticsService::trackScreenView("Launch_image", "another-tracker");
    GAnalyticsService::trackTiming(GAnalyticsService::LOADING, 2500, "startup_command_fired");
    GAnalyticsService::trackEvent(GAnalyticsService::WIDGET, "tap");
    const auto h = hits();
    ASSERT_EQ(h.size(), 3);
    // The exact comparison also shows that the tracker named in the call is not written anywhere
    // in the hit.
    EXPECT_EQ(h[0], (QJsonObject { { "call", "trackScreenView" }, { "id", "Launch_image" } }));
    EXPECT_EQ(h[1].value("category"), "Loading");
    EXPECT_EQ(h[1].value("intervalMilliseconds"), 2500);
    EXPECT_TRUE(h[1].value("label").isNull());
    EXPECT_EQ(h[2].value("category"), "Widget");
    EXPECT_TRUE(h[2].value("value").isNull()) << "no value given";
}

TEST_F(AnalyticsLogTest, TheFrameworksOwnLinesNeverReachAnalytics)
{
    platform::mvc::FrameworkLogger logger;
    logger.debug("mediator created");
    // An error record would have become an exception hit if this logger's lines reached the
    // target.
    logger.error("mapping missing");
    EXPECT_TRUE(hits().isEmpty());
}

TEST_F(AnalyticsLogTest, WhereAnalyticsIsUnsupportedEverythingIsDroppedAndLoggingGoesOn)
{
    // The target stays in the log with no extension behind it. TearDown calls destroy() once more,
    // so a second call must be harmless.
    AnalyticsExtension::destroy();
    EXPECT_NO_THROW(Log::getLogger().info("item_view"));
    EXPECT_NO_THROW(Log::getLogger().error("boom"));
    GAnalyticsService::trackScreenView("Launch_image");
    GAnalyticsService::forceDispatchHits();
    GAnalyticsService::setDryRun(true);
    EXPECT_TRUE(hits().isEmpty());
}

} // namespace
