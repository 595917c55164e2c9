#pragma once

#include "dravik/theme/ThemeEnvironment.h"

namespace dravik {

// The design scale and everything derived from it. Metrics are the design value times the scale
// rounded halves up; font sizes are truncated.
struct ThemeMetrics {
    double scale = 1;
    int originalDPI = 326;

    int popUpFillSize = 552;
    int gridAndHalfSize = 144;
    int gridSize = 96;
    int controlSize = 45;
    int quarterGridSize = 24;
    int gutterSize = 22;
    int smallGutterSize = 11;
    int sixteenthGridSize = 6;
    int twelfthGridSize = 8;
    int scrollBarGutterSize = 4;

    int headerFontSize = 40;
    int headerSmallFontSize = 25;
    int textFiledFontSize = 30;
    int smallFiledFontSize = 15;

    static constexpr int ORIGINAL_DPI_IPHONE_RETINA = 326;

    static ThemeMetrics compute(const ThemeEnvironment& env);
    static ThemeMetrics forScale(double scale);
    static int metric(double designValue, double scale);
    static int fontSize(double designValue, double scale);
};

} // namespace dravik
