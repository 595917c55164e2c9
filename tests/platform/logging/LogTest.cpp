/*
 * Checks the logging layer: how records reach targets by level, how a message format is filled in,
 * and how escaped exceptions become error records. Targets register with the process-wide Log, and
 * the tests read back what a LogCapture or a small counting target received. A target has to be
 * registered before the calls it should see, and those added by hand are removed again so that
 * later tests do not log to them.
 */
#include "platform/logging/Log.h"
#include "support/CaseNames.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace platform::logging;

namespace {

// Each level is a single bit, so levels can be combined into a mask for addTarget. The numbers
// fall as severity rises.
TEST(Log, LevelsCarryTheirFixedNumbers)
{
    EXPECT_EQ(static_cast<int>(Level::Debug), 32);
    EXPECT_EQ(static_cast<int>(Level::Info), 16);
    EXPECT_EQ(static_cast<int>(Level::Warn), 8);
    EXPECT_EQ(static_cast<int>(Level::Error), 4);
    EXPECT_EQ(static_cast<int>(Level::Fatal), 2);
}

TEST(Log, EveryLevelReachesATargetAddedForAllLevelsWithItsParameters)
{
    LogCapture log;
    const Logger& logger = Log::getLogger();
    const QVariantMap details { { "email", "a@b.in" }, { "version", "0.3.2" } };

    logger.debug("d");
    logger.info("user_likes_loaded", { details });
    logger.warn("w");
    logger.error("e", { QStringLiteral("https://shop/api/brands?v=2") });
    logger.fatal("f");

    // Stops the test here on a wrong count, since the indexes below need all five records.
    ASSERT_EQ(log.records().size(), 5);
    const QList<Level> levels { Level::Debug, Level::Info, Level::Warn, Level::Error, Level::Fatal };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(log.records()[i].level, levels[i]);
    // value(0) yields an invalid QVariant for an empty list, so a lost parameter fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(log.records()[1].params.value(0).toMap(), details);
    EXPECT_EQ(log.records()[3].params.value(0).toString(), "https://shop/api/brands?v=2");
}

TEST(Log, ATargetGetsOnlyTheLevelsItWasAddedFor)
{
    struct Count : ILogTarget {
        int records = 0;
        void log(const QString&, const QString&, Level, qint64, const QString&, const QVariantList&,
                 const QString&) override
        {
            ++records;
        }
    };
    auto errors = std::make_shared<Count>();
    // The mask is 4 | 2 = 6. Info (16) and the made-up level 64 share no bit with it, and the last
    // error comes after the removal, which leaves one record.
    Log::addTarget(errors, static_cast<int>(Level::Error) | static_cast<int>(Level::Fatal));
    Log::getLogger().info("i");
    Log::getLogger().error("e");
    Log::getLogger().log(static_cast<Level>(64), "outside the five");
    Log::removeTarget(errors);
    Log::getLogger().error("after removal");
    EXPECT_EQ(errors->records, 1);
}

TEST(Log, TheOneLoggerIsUnnamedWithOneShortName)
{
    const Logger& logger = Log::getLogger();
    // Compares addresses: repeated calls must hand out the same logger object, not equal copies.
    EXPECT_EQ(&logger, &Log::getLogger());
    EXPECT_TRUE(logger.name().isEmpty());
    EXPECT_FALSE(logger.shortName().isEmpty());
}

TEST(Log, AThrowingTargetDoesNotReachTheCallerNorStopTheOthers)
{
    struct Throwing : ILogTarget {
        void log(const QString&, const QString&, Level, qint64, const QString&, const QVariantList&,
                 const QString&) override
        {
            throw std::runtime_error("target broke");
        }
    };
    auto bad = std::make_shared<Throwing>();
    // No mask is given, so this target is offered the info record as well and really does throw.
    Log::addTarget(bad);
    LogCapture log;
    EXPECT_NO_THROW(Log::getLogger().info("still logged"));
    Log::removeTarget(bad);
    // Exactly one record: the message still arrives, and the failure of the other target adds no
    // record of its own.
    EXPECT_EQ(log.records().size(), 1);
}

struct FormatCase {
    const char* format;
    const char* expected;
};

class MessageFormatterTest : public ::testing::TestWithParam<FormatCase> { };

TEST_P(MessageFormatterTest, FillsTheKnownPlaceholders)
{
    const MessageFormatter formatter(QString::fromUtf8(GetParam().format));
    EXPECT_EQ(formatter.format("app.net", "net", Level::Info, 0, "brands_loaded", "someone"),
              QString::fromUtf8(GetParam().expected));
}

// Unknown placeholders and an unclosed brace stay in the text as written, and an empty format
// gives an empty message. GoogleTest needs non-empty, unique names, so the index is passed along
// with the format.
INSTANTIATE_TEST_SUITE_P(Formats, MessageFormatterTest,
                         ::testing::Values(FormatCase { "{shortName} {message}", "net brands_loaded" },
                                           FormatCase { "{message}", "brands_loaded" },
                                           FormatCase { "[{level}] {name}: {message} ({person})",
                                                        "[INFO] app.net: brands_loaded (someone)" },
                                           FormatCase { "{unknown} {message", "{unknown} {message" },
                                           FormatCase { "", "" }),
    [](const auto& info) { return test::caseName(info.index, info.param.format); });

// guard returns true when the callable finishes and false when something escapes from it. A thrown
// int is caught too, so the callable need not throw an exception class.
TEST(Guard, LogsWhatEscapesAsAnErrorWithItsThrowSiteTraceAndGoesOn)
{
    LogCapture log;
    EXPECT_FALSE(guard("timer", [] { throw Error("viewport failed"); }));
    EXPECT_FALSE(guard("reply", [] { throw 42; }));
    EXPECT_TRUE(guard("callback", [] {}));

    ASSERT_EQ(log.records().size(), 2);
    EXPECT_EQ(log.records()[0].level, Level::Error);
    EXPECT_EQ(log.records()[0].message, "viewport failed");
    const auto error = ErrorObject::fromParameter(log.records()[0].params.value(0));
    // Must hold before the pointer is used in the next lines.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "viewport failed");
    EXPECT_FALSE(error->stackTrace.isEmpty());
    EXPECT_EQ(log.records()[1].level, Level::Error);
    // The thrown int carries no message or trace, yet its record still comes with an ErrorObject.
    EXPECT_TRUE(ErrorObject::fromParameter(log.records()[1].params.value(0)));
}

// fromParameter gives an empty result for anything that does not hold an ErrorObject, even a map
// with an "error" key. Code reading log parameters can therefore test the result instead of the
// type.
TEST(ErrorObject, OnlyAnErrorObjectParameterCounts)
{
    EXPECT_FALSE(ErrorObject::fromParameter(QVariant()));
    EXPECT_FALSE(ErrorObject::fromParameter(QStringLiteral("https://shop/api/")));
    EXPECT_FALSE(ErrorObject::fromParameter(QVariantMap { { "error", "x" } }));
    const auto made = ErrorObject::fromMessage("m");
    EXPECT_TRUE(ErrorObject::fromParameter(QVariant::fromValue(made)));
}

} // namespace
