/*
 * Builds the theme in a fixed sequence and publishes it as the current one. Both constructors go
 * through build, which computes the metrics, copies them into the static members, makes the text
 * formats from them, and then lets the texture, global and style steps run. The destructor undoes
 * the publication only for the theme still in force.
 */
#include "dravik/theme/DravikTheme.h"

#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"

namespace dravik {

using platform::ui::ElementFormat;

DravikTheme::DravikTheme()
{
    build(ThemeEnvironment::current());
}

DravikTheme::DravikTheme(const ThemeEnvironment& environment)
{
    build(environment);
}

DravikTheme::~DravikTheme()
{
    // A theme that a newer one has replaced must leave the shared pointer and atlas alone, because
    // they now serve its successor.
    if (_theme == this) {
        _theme = nullptr;
        dispose();
    }
}

// The order matters: the fonts step reads sizes that initializeScale has just written.
void DravikTheme::build(const ThemeEnvironment& environment)
{
    initializeAtlases();
    initializeScale(environment);
    initializeFonts();
    initializeTextures();
    initializeGlobals();
    // The environment holds its stage weakly, so lock may give null. The runtime's stage is then
    // used, and with neither present no stage is coloured.
    if (auto stage = environment.stage.lock())
        applyStageColor(*stage);
    else if (auto* rt = platform::runtime::Runtime::instance(); rt && rt->stage())
        applyStageColor(*rt->stage());
    initializeStyleProviders();
    announceComplete();
    // Set last, so theme() does not hand out a half-built theme.
    _theme = this;
}

void DravikTheme::initializeScale(const ThemeEnvironment& environment)
{
    _metrics = ThemeMetrics::compute(environment);
    _originalDPI = _metrics.originalDPI;
    scale = _metrics.scale;
    _popUpFillSize = _metrics.popUpFillSize;
    _gridAndHalfSize = _metrics.gridAndHalfSize;
    _gridSize = _metrics.gridSize;
    controlSize = _metrics.controlSize;
    quarterGridSize = _metrics.quarterGridSize;
    _gutterSize = _metrics.gutterSize;
    smallGutterSize = _metrics.smallGutterSize;
    _sixteenthGridSize = _metrics.sixteenthGridSize;
    _headerFontSize = _metrics.headerFontSize;
    _headerSmallFontSize = _metrics.headerSmallFontSize;
    _textFiledFontSize = _metrics.textFiledFontSize;
    _smallFiledFontSize = _metrics.smallFiledFontSize;
    // Only the first three characters count, and case matters: "AND 1,0" gives "AND", while "ios"
    // would match neither platform.
    const QString platform = environment.runtimeVersion.left(3);
    isIOS = platform == QLatin1String("IOS");
    isAndroid = platform == QLatin1String("AND");
}

void DravikTheme::initializeFonts()
{
    registerAll();
    _labelElementFormat = ElementFormat(RALEWAY_MEDIUM, _headerFontSize, LABEL_TEXT_COLOR);
    _labelScreenElementFormat = ElementFormat(RALEWAY_MEDIUM, _headerFontSize, LABEL_TEXT_COLOR);
    _labelSmallElementFormat = ElementFormat(RALEWAY_MEDIUM, _headerSmallFontSize, LABEL_TEXT_COLOR);
    _labelURLSmallElementFormat = ElementFormat(RALEWAY_MEDIUM, _headerSmallFontSize, COLOR_TURQUOISE);
    _labelSmallScreenElementFormat = ElementFormat(PROXIMA_REGULAR_FONT_NAME, _headerSmallFontSize, LABEL_TEXT_COLOR);
    _textFiledElementFormat = ElementFormat(RALEWAY_REGULAR_FONT_NAME, _textFiledFontSize, LABEL_TEXT_COLOR);
    _newPriceElementFormat = ElementFormat(RALEWAY_MEDIUM, _textFiledFontSize, GREEN_TEXT_COLOR);
    _buttonElementFormat = ElementFormat(RALEWAY_LIGHT, _headerFontSize, DEFAULT_BUTTON_LABEL_COLOR);
    _categoriesButtonLabelFormat = ElementFormat(RALEWAY_LIGHT, _smallFiledFontSize, LABEL_TEXT_COLOR);
    _newDesignButtonLabelFormat = designFormat(PROXIMA_BOLD_FONT_NAME, 60, COLOR_WHITE, true);
}

ElementFormat DravikTheme::designFormat(const QString& face, double designPixels, quint32 color, bool bold)
{
    // At a scale of 1.5, 60 design pixels become 60 * 1.5 * 0.5 = 45.
    return ElementFormat(face, designPixels * designScaleFactor(), color, bold);
}

double DravikTheme::stageHeight() const
{
    auto* rt = platform::runtime::Runtime::instance();
    return rt && rt->stage() ? rt->stage()->stageHeight() : 0;
}

void DravikTheme::applyStageColor(platform::display::Stage& stage)
{
    stage.setColor(QColor::fromRgb(PRIMARY_BACKGROUND_COLOR));
}

} // namespace dravik
