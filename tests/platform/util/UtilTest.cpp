/*
 * Checks four small helpers: a time conversion, a seedable integer generator, the rectangle with
 * which a picture covers an area, and an email syntax check. The first two have plain tests. The
 * rectangle and the addresses run from tables, where each row becomes a test of its own, named by
 * test::caseName from its index and values, so a new case needs just a new row.
 */
#include "platform/util/CoverScaling.h"
#include "support/CaseNames.h"
#include "platform/util/EmailValidator.h"
#include "platform/util/Random.h"
#include "platform/util/TimeUnits.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform::util;

namespace {

TEST(TimeUnits, MillisecondsBecomeSecondsKeepingTheFraction)
{
    EXPECT_DOUBLE_EQ(millisecondsToSeconds(0), 0.0);
    // Whole-number division would give 1 here and 0 for the 7 below.
    EXPECT_DOUBLE_EQ(millisecondsToSeconds(1500), 1.5);
    EXPECT_DOUBLE_EQ(millisecondsToSeconds(7), 0.007);
}

TEST(Random, StaysInItsInclusiveRangeAndReachesBothEnds)
{
    // A constant seed makes the draws, and so the count of distinct values below, the same from
    // run to run.
    Random random(7);
    std::set<int> seen;
    // With even draws a given value is missed 2000 times running with a chance of 0.99^2000, about
    // 2 in a billion, so all 100 should turn up.
    for (int i = 0; i < 2000; ++i) {
        const int n = random.intInRange(1, 100);
        // ASSERT stops at the first value out of range instead of reporting up to 2000 of them.
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 100);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(random.intInRange(5, 5), 5);
    // Ends given in the wrong order are accepted and span the same values, 1 to 10.
    const int swapped = random.intInRange(10, 1);
    EXPECT_GE(swapped, 1);
    EXPECT_LE(swapped, 10);
    // Every int is a valid result, so there is nothing to compare; the call itself is the test, as
    // max - min does not fit in an int.
    const int wide = random.intInRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)wide; // the whole int range must not overflow
}

TEST(Random, TheSameSeedGivesTheSameSequence)
{
    // The second generator starts from another seed, so equal draws also show that seed() replaces
    // the earlier state.
    Random a(42);
    Random b(1);
    b.seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.intInRange(1, 100), b.intInRange(1, 100));
}

// The expected rectangle is relative to the area: a negative x or y is the part of the picture
// that hangs over the left or top edge.
struct CoverCase {
    QSizeF picture;
    QSizeF area;
    QRectF expected;
};

class CoverRectTest : public ::testing::TestWithParam<CoverCase> { };

TEST_P(CoverRectTest, CoversTheAreaCentredWithWholePixelSizes)
{
    const CoverCase& c = GetParam();
    const QRectF r = coverRect(c.picture, c.area);
    EXPECT_DOUBLE_EQ(r.x(), c.expected.x());
    EXPECT_DOUBLE_EQ(r.y(), c.expected.y());
    EXPECT_DOUBLE_EQ(r.width(), c.expected.width());
    EXPECT_DOUBLE_EQ(r.height(), c.expected.height());
}

// The larger of the two ratios of area to picture sets the size. For 1000x1000 over 400x800 they
// are 0.4 and 0.8, so the picture becomes 800x800 and x is (400 - 800) / 2 = -200.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CoverRectTest,
    ::testing::Values(
        // Same aspect: fills exactly.
        CoverCase { { 640, 1136 }, { 320, 568 }, { 0, 0, 320, 568 } },
        // Taller screen: height decides, the sides overflow equally.
        CoverCase { { 1000, 1000 }, { 400, 800 }, { -200, 0, 800, 800 } },
        // Wider screen: width decides.
        CoverCase { { 1000, 500 }, { 1000, 1000 }, { -500, 0, 2000, 1000 } },
        // Rounded sizes, fractional position: 750/1242 * 2208 = 1333.33 -> 1333.
        CoverCase { { 1242, 2208 }, { 750, 1200 }, { 0, -66.5, 750, 1333 } },
        // Halves round up: 3 * 1.5 = 4.5 -> 5.
        CoverCase { { 3, 2 }, { 4, 3 }, { -0.5, 0, 5, 3 } },
        // An empty picture covers nothing.
        CoverCase { { 0, 100 }, { 320, 480 }, { 0, 0, 0, 0 } }),
    [](const auto& info) {
        const CoverCase& c = info.param;
        return test::caseName(info.index, QStringLiteral("%1x%2 over %3x%4").arg(c.picture.width()).arg(c.picture.height())
            .arg(c.area.width()).arg(c.area.height()).toStdString());
    });

struct EmailCase {
    const char* address;
    bool valid;
};

class EmailValidatorTest : public ::testing::TestWithParam<EmailCase> { };

TEST_P(EmailValidatorTest, ChecksTheCommonAddressSyntax)
{
    EXPECT_EQ(EmailValidator::isValid(QString::fromUtf8(GetParam().address)), GetParam().valid)
        << GetParam().address;
}

// The last row guards against a pattern ending in $, which also matches just before a final
// newline.
INSTANTIATE_TEST_SUITE_P(Addresses, EmailValidatorTest,
                         ::testing::Values(EmailCase { "priya@example.in", true },
                                           EmailCase { "priya.sharma+rings@mail.example.co.in", true },
                                           EmailCase { "a_b-c@x-y.example", true },
                                           EmailCase { "O'Neil@example.com", true },
                                           EmailCase { "", false },
                                           EmailCase { "plain", false },
                                           EmailCase { "@example.in", false },
                                           EmailCase { "priya@", false },
                                           EmailCase { "priya@example", false },
                                           EmailCase { "priya@@example.in", false },
                                           EmailCase { "priya @example.in", false },
                                           EmailCase { " priya@example.in", false },
                                           EmailCase { ".priya@example.in", false },
                                           EmailCase { "priya.@example.in", false },
                                           EmailCase { "pri..ya@example.in", false },
                                           EmailCase { "priya@-example.in", false },
                                           EmailCase { "priya@example.i", false },
                                           EmailCase { "priya@example.in\n", false }),
    [](const auto& info) { return test::caseName(info.index, info.param.address); });

TEST(EmailValidator, RejectsOverlongParts)
{
    // The part before the @ may have 64 characters, as the next line shows, but not 65.
    EXPECT_FALSE(EmailValidator::isValid(QString(65, QLatin1Char('a')) + "@example.in"));
    EXPECT_TRUE(EmailValidator::isValid(QString(64, QLatin1Char('a')) + "@example.in"));
    // This makes 2 + 250 + 3 = 255 characters, with a single domain label far over the 63 that DNS
    // allows.
    EXPECT_FALSE(EmailValidator::isValid("a@" + QString(250, QLatin1Char('b')) + ".in"));
}

} // namespace
