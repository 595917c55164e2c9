/*
 * Checks how the theme turns a device description into a scale, and the scale into sizes, fonts
 * and platform flags. Each test fills a ThemeEnvironment and either constructs a theme, which sets
 * the static values read afterwards, or calls ThemeMetrics::compute, which needs no theme. The
 * parameterised test runs one table of expected numbers per device, and the single tests cover
 * fractions, content scale and version strings.
 */
#include "dravik/theme/DravikTheme.h"

#include <gtest/gtest.h>

using dravik::DravikTheme;
using dravik::ThemeEnvironment;
using dravik::ThemeMetrics;

namespace {

// Expected results for one device. The sizes and fonts are whole numbers because the theme rounds
// or truncates them, while the scale keeps its fraction.
struct MetricsCase {
    const char* name;
    int dpi;
    bool tablet;
    double scale;
    int popUpFill, gridAndHalf, grid, control, quarterGrid, gutter, smallGutter, sixteenthGrid;
    int headerFont, headerSmallFont, textFieldFont, smallFieldFont;
};

class ThemeMetricsTest : public ::testing::TestWithParam<MetricsCase> { };

TEST_P(ThemeMetricsTest, MetricsRoundHalvesUpAndFontSizesTruncate)
{
    const MetricsCase& c = GetParam();
    ThemeEnvironment env;
    env.deviceDpi = c.dpi;
    env.isTablet = c.tablet;
    // Has to be built before the checks, since the static members read below take their values
    // from it.
    DravikTheme theme(env);

    EXPECT_NEAR(DravikTheme::scale, c.scale, 1e-4);
    EXPECT_NEAR(DravikTheme::designScaleFactor(), c.scale * 0.5, 1e-4);
    const ThemeMetrics& m = theme.metrics();
    EXPECT_EQ(m.popUpFillSize, c.popUpFill);
    EXPECT_EQ(DravikTheme::gridAndHalfSize(), c.gridAndHalf);
    EXPECT_EQ(DravikTheme::gridSize(), c.grid);
    EXPECT_EQ(DravikTheme::controlSize, c.control);
    EXPECT_EQ(DravikTheme::quarterGridSize, c.quarterGrid);
    EXPECT_EQ(m.gutterSize, c.gutter);
    EXPECT_EQ(DravikTheme::smallGutterSize, c.smallGutter);
    EXPECT_EQ(DravikTheme::sixteenthGridSize(), c.sixteenthGrid);
    EXPECT_EQ(m.headerFontSize, c.headerFont);
    EXPECT_EQ(m.headerSmallFontSize, c.headerSmallFont);
    EXPECT_EQ(m.textFiledFontSize, c.textFieldFont);
    EXPECT_EQ(m.smallFiledFontSize, c.smallFieldFont);

    // The shared formats take the truncated sizes, the Buy and Share label its exact size.
    EXPECT_EQ(theme.labelElementFormat().fontSize, c.headerFont);
    EXPECT_EQ(theme.categoriesButtonLabelFormat().fontSize, c.smallFieldFont);
    EXPECT_NEAR(theme.newDesignButtonLabelFormat().fontSize, 60 * c.scale * 0.5, 1e-9);
    EXPECT_TRUE(theme.newDesignButtonLabelFormat().bold);
}

// Phones of three densities, and tablets, whose scale is always 1.
INSTANTIATE_TEST_SUITE_P(Devices, ThemeMetricsTest,
    ::testing::Values(
        MetricsCase { "phone326", 326, false, 1.0, 552, 144, 96, 45, 24, 22, 11, 6, 40, 25, 30, 15 },
        MetricsCase { "phone163", 163, false, 0.5, 276, 72, 48, 23, 12, 11, 6, 3, 20, 12, 15, 7 },
        MetricsCase { "phone480", 480, false, 480.0 / 326, 813, 212, 141, 66, 35, 32, 16, 9, 58, 36, 44, 22 },
        MetricsCase { "tablet132", 132, true, 1.0, 552, 144, 96, 45, 24, 22, 11, 6, 40, 25, 30, 15 },
        MetricsCase { "tablet264", 264, true, 1.0, 552, 144, 96, 45, 24, 22, 11, 6, 40, 25, 30, 15 }),
    [](const auto& info) { return std::string(info.param.name); });

// 60 * 480 / 326 / 2 is about 44.17; a truncated 44 would miss the 0.01 tolerance.
TEST(ThemeMetrics, BuyLabelAt480DpiKeepsItsFraction)
{
    ThemeEnvironment env;
    env.deviceDpi = 480;
    DravikTheme theme(env);
    EXPECT_NEAR(theme.newDesignButtonLabelFormat().fontSize, 44.17, 0.01);
}

TEST(ThemeMetrics, ContentScaleDividesTheDpi)
{
    ThemeEnvironment env;
    env.deviceDpi = 652;
    // 652 / 2 is 326, the density at which the scale is 1.
    env.contentScaleFactor = 2;
    EXPECT_DOUBLE_EQ(ThemeMetrics::compute(env).scale, 1.0);
    env.highResolution = true;
    // With high resolution on and a native factor of 2, the scale comes back to 652 / 326 = 2.
    env.nativeContentScaleFactor = 2;
    EXPECT_DOUBLE_EQ(ThemeMetrics::compute(env).scale, 2.0);
}

TEST(ThemeMetrics, RuntimeVersionDecidesThePlatform)
{
    struct Case {
        const char* version;
        bool ios;
        bool android;
    };
    // The flags are static, so the Linux case right after the Android one also shows that a new
    // theme clears what the previous one set.
    for (const Case& c : { Case { "IOS 9,0,1", true, false }, Case { "AND 20,0", false, true },
             Case { "LNX 32,0", false, false }, Case { "", false, false } }) {
        ThemeEnvironment env;
        env.runtimeVersion = QString::fromLatin1(c.version);
        DravikTheme theme(env);
        EXPECT_EQ(DravikTheme::isIOS, c.ios) << c.version;
        EXPECT_EQ(DravikTheme::isAndroid, c.android) << c.version;
    }
}

TEST(ThemeMetrics, ThemeAnnouncesItselfLast)
{
    DravikTheme theme { ThemeEnvironment {} };
    EXPECT_EQ(DravikTheme::theme(), &theme);
    EXPECT_EQ(platform::ui::Theme::current(), &theme);
}

} // namespace
