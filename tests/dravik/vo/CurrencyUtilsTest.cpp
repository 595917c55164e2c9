/*
 * Pins the Indian digit grouping of rupee amounts and a search helper that gets its equality test
 * from the caller.
 */
#include "dravik/util/CurrencyUtils.h"
#include "dravik/util/VectorUtils.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace dravik;

TEST(CurrencyUtils, RupeeFormatGroupsTheIndianWay)
{
    // The last three digits form one group and the digits to their left go in pairs, so 12345678
    // becomes 1,23,45,678. Commas already in the input do not count as digits: "1,000" comes back
    // the same and a lone "," gives an empty text.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "0", "0" },
        { "999", "999" },
        { "4000", "4,000" },
        { "12345", "12,345" },
        { "123456", "1,23,456" },
        { "1234567", "12,34,567" },
        { "5000000", "50,00,000" },
        { "12345678", "1,23,45,678" },
        { "1,000", "1,000" },
        { "-1000", "-1,000" },
        { "", "" },
        { ",", "" },
        { "7", "7" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CurrencyUtils::rupeeFormat(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    // QString treats null and empty as equal, so this accepts either.
    EXPECT_EQ(CurrencyUtils::rupeeFormat(QString()), QString());
}

TEST(VectorUtils, IndexOfFindsTheFirstMatch)
{
    const auto sameText = [](const QString& a, const QString& b) { return a == b; };
    EXPECT_EQ(VectorUtils::indexOf(QStringList(), QStringLiteral("a"), sameText), -1);
    EXPECT_EQ(VectorUtils::indexOf(QStringList { "x", "a", "a" }, QStringLiteral("a"), sameText), 1);
    EXPECT_EQ(VectorUtils::indexOf(QStringList { "x" }, QStringLiteral("a"), sameText), -1);
}
