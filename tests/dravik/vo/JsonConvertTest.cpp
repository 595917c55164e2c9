/*
 * Pins the rules that turn loosely typed JSON values into text, 32-bit integers, doubles and
 * flags. The first table sends each value through all four conversions side by side, so their
 * differences show in one row; the other two try the double-to-integer and text-to-number steps on
 * their own with extreme input. NaN in an expected number stands for "not a number" and is checked
 * with isnan, as it never equals itself.
 */
#include "JsonSamples.h"

#include "dravik/util/JsonConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dravik;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct ConversionCase {
    QByteArray json; // empty: missing
    const char* text; // nullptr: none
    qint32 int32;
    double number;
    bool flag;
};

} // namespace

TEST(JsonConvert, EveryConversionOfEveryKindOfValue)
{
    // Arrays and objects have no text or number but count as true even when empty. The text "0" is
    // true although its number is 0, while the empty text is false and 0. Numbers are written out
    // in digits up to 1e10 here, with an exponent at 1e21 and 1.5e-7.
    const std::vector<ConversionCase> cases = {
        { "", nullptr, 0, NaN, false },
        { "null", nullptr, 0, NaN, false },
        { "[1]", nullptr, 0, NaN, true },
        { "[]", nullptr, 0, NaN, true },
        { "{\"a\":1}", nullptr, 0, NaN, true },
        { "{}", nullptr, 0, NaN, true },
        { "\"abc\"", "abc", 0, NaN, true },
        { "\"\"", "", 0, 0, false },
        { "\"false\"", "false", 0, NaN, true },
        { "\"0\"", "0", 0, 0, true },
        { "\"12345.67\"", "12345.67", 12345, 12345.67, true },
        { "\" 42 \"", " 42 ", 42, 42, true },
        { "\"1e3\"", "1e3", 1000, 1000, true },
        { "12345.67", "12345.67", 12345, 12345.67, true },
        { "-7.9", "-7.9", -7, -7.9, true },
        { "42", "42", 42, 42, true },
        { "0", "0", 0, 0, false },
        { "true", "true", 1, 1, true },
        { "false", "false", 0, 0, false },
        { "1e10", "10000000000", 1410065408, 1e10, true },
        { "-1e10", "-10000000000", -1410065408, -1e10, true },
        { "2147483648", "2147483648", -2147483647 - 1, 2147483648.0, true },
        { "4294967296", "4294967296", 0, 4294967296.0, true },
        { "1e21", "1e+21", -559939584, 1e21, true },
        { "1e300", "1e+300", 0, 1e300, true },
        { "0.000001", "0.000001", 0, 0.000001, true },
        { "1.5e-7", "1.5e-7", 0, 1.5e-7, true },
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.json.isEmpty() ? QByteArray("(missing)").constData() : c.json.constData());
        const QJsonValue value = json(c.json);
        const QString text = JsonConvert::toText(value);
        if (c.text) {
            // Needed besides the comparison, because a null QString equals an empty one and the
            // row for the empty text would not notice the difference.
            EXPECT_FALSE(text.isNull());
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        } else {
            EXPECT_TRUE(text.isNull());
        }
        EXPECT_EQ(JsonConvert::toInt32(value), c.int32);
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(JsonConvert::toDouble(value)));
        } else {
            EXPECT_DOUBLE_EQ(JsonConvert::toDouble(value), c.number);
        }
        EXPECT_EQ(JsonConvert::toFlag(value), c.flag);
    }
}

TEST(JsonConvert, IntegerConversionIsDefinedForEveryDouble)
{
    // The fraction is dropped towards zero, then the rest wraps modulo 2^32 into the signed range:
    // 3e9 - 4294967296 = -1294967296. NaN and the infinities give 0. A plain C++ cast is undefined
    // for values out of range.
    const struct {
        double value;
        qint32 expected;
    } cases[] = {
        { NaN, 0 },
        { std::numeric_limits<double>::infinity(), 0 },
        { -std::numeric_limits<double>::infinity(), 0 },
        { std::numeric_limits<double>::max(), 0 },
        { -0.9, 0 },
        { 2147483647.9, 2147483647 },
        { -2147483649.0, 2147483647 },
        { 3e9, -1294967296 },
        { std::numeric_limits<double>::denorm_min(), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(JsonConvert::doubleToInt32(c.value), c.expected);
    }
}

TEST(JsonConvert, NumericTexts)
{
    // Outer whitespace is ignored and blank text is 0. One sign is allowed, two are not. Hex,
    // "inf", "nan", full-width digits and trailing letters are refused, as is 1e400, which no
    // double can hold. The 70 digits in the last row are refused too, though their value would fit
    // a double.
    const struct {
        const char* text;
        double number; // NaN: not a number
    } cases[] = {
        { "12345.67", 12345.67 }, { " 42\t", 42 }, { "+5", 5 }, { "-7.5", -7.5 }, { "1e3", 1000 }, { ".5", 0.5 },
        { "", 0 }, { "   ", 0 }, { "+", NaN }, { "+-5", NaN }, { "--5", NaN }, { "12abc", NaN }, { "abc", NaN },
        { "0x1A", NaN }, { "inf", NaN }, { "nan", NaN }, { "1e400", NaN }, { "１２", NaN },
        { "1234567890123456789012345678901234567890123456789012345678901234567890", NaN },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double d = JsonConvert::textToNumber(QString::fromUtf8(c.text));
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(d)) << d;
        } else {
            EXPECT_DOUBLE_EQ(d, c.number);
        }
    }
}
