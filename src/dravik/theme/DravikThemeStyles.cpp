/*
 * Sets the toolkit-wide factories and the default looks of the basic control classes, then has the
 * other style groups register theirs. initializeStyleProviders stores one callable per class, and
 * the toolkit hands each callable the control to be styled. Named looks elsewhere in the theme
 * build on what is defined here: header buttons start from customButtonFromTexture, and the root
 * header uses setHeaderStyles.
 */
#include "dravik/theme/DravikTheme.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Header.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/SimpleScrollBar.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/ToolkitGlobals.h"

namespace dravik {

using namespace platform;
using ui::TextAlign;

namespace {
// Builds a new quad on each call, which the overlay factory below relies on: each pop-up needs an
// overlay object of its own.
display::DisplayObjectPtr solid(quint32 color, double alpha = 1)
{
    auto quad = std::make_shared<display::Quad>(100, 100, color);
    quad->setAlpha(alpha);
    return quad;
}
}

// These settings belong to the whole toolkit, not to one theme object, and assigning them replaces
// what was there. The factories capture nothing, so they stay valid after the theme is gone.
void DravikTheme::initializeGlobals()
{
    ui::ToolkitGlobals::textRendererFactory() = [] { return std::make_shared<ui::TextBlockTextRenderer>(); };
    ui::ToolkitGlobals::textEditorFactory() = [] { return std::make_shared<ui::NativeTextEditor>(); };
    ui::ToolkitGlobals::popUpOverlayFactory() = [] { return solid(MODAL_OVERLAY_COLOR, MODAL_OVERLAY_ALPHA); };
    // The value is taken now, so smallGutterSize has to be final before this function runs.
    ui::ToolkitGlobals::calloutStagePadding() = smallGutterSize;
}

void DravikTheme::setBaseButtonStyles(ui::Button& button) const
{
    // One texture serves both states. It needs two images, because the tint is a property of the
    // image: colouring a shared one would darken the normal state too.
    const auto skin = texture(QStringLiteral("button_skin.png"));
    button.setDefaultSkin(std::make_shared<display::Image>(skin));
    auto down = std::make_shared<display::Image>(skin);
    down->setColor(BUTTON_DOWN_SKIN_COLOR);
    button.setDownSkin(down);
    button.defaultLabelProperties().elementFormat = _buttonElementFormat;
    button.setPaddingTop(smallGutterSize);
    button.setPaddingBottom(smallGutterSize);
    button.setPaddingLeft(_gutterSize);
    button.setPaddingRight(_gutterSize);
    button.setGap(smallGutterSize);
    button.setMinGap(smallGutterSize);
    button.setMinWidth(controlSize);
    button.setMinHeight(controlSize);
    // The touch minimum is separate from the drawn minimum above, so a button can be small on
    // screen and still accept touches over a full grid unit.
    button.setMinTouchWidth(_gridSize);
    button.setMinTouchHeight(_gridSize);
}

// Static, so free helper functions can use it without a theme object. The parameter named texture
// hides the member function of that name inside this body.
void DravikTheme::customButtonFromTexture(ui::Button& button, const display::TexturePtr& texture, bool down)
{
    // Makes one loader per state, since each carries its own tint. Capturing by reference is fine
    // because the lambda is used only within this call.
    auto iconFor = [&](quint32 color) {
        auto loader = std::make_shared<ui::ImageLoader>();
        loader->setSource(texture);
        loader->setMinWidth(controlSize);
        loader->setMinHeight(controlSize);
        loader->setSnapToPixels(true);
        loader->setColor(color);
        return loader;
    };
    button.setPadding(smallGutterSize);
    button.setGap(smallGutterSize);
    button.setMinGap(smallGutterSize);
    button.setDefaultIcon(iconFor(0xFFFFFF));
    // Without the flag the button's down icon is left as it was, not cleared.
    if (down)
        button.setDownIcon(iconFor(BUTTON_DOWN_SKIN_COLOR));
}

void DravikTheme::setButtonStyles(ui::Button& button) const
{
    setBaseButtonStyles(button);
}

// Takes over the full button look and adds an exact size. Dividing by 4.0 keeps fractions: a
// controlSize of 50 gives 12.5.
void DravikTheme::setScrollThumbStyles(ui::Button& button) const
{
    setButtonStyles(button);
    button.setWidth(controlSize / 4.0);
    button.setHeight(controlSize / 4.0);
}

void DravikTheme::setTextInputStyles(ui::TextInput& input) const
{
    input.setBackgroundSkin(std::make_shared<display::Scale9Image>(scale9Textures(QStringLiteral("text_input_skin.png"))));
    input.setMinWidth(controlSize);
    input.setMinHeight(controlSize);
    input.setPromptFactory([] { return std::make_shared<ui::TextBlockTextRenderer>(); });
    // The prompt and the typed text are drawn by different objects, so font and alignment are set
    // on each; centring only one would make the text jump when typing starts.
    auto& prompt = input.promptProperties();
    prompt.elementFormat = _categoriesButtonLabelFormat;
    prompt.textAlign = TextAlign::Center;
    input.setTextEditorFactory([] { return std::make_shared<ui::NativeTextEditor>(); });
    auto& editor = input.textEditorProperties();
    editor.fontBold = false;
    editor.fontFamily = RALEWAY_LIGHT;
    editor.fontSize = _textFiledFontSize;
    editor.color = LABEL_TEXT_COLOR;
    // This is the class default, so it reaches any input that has no look of its own, whatever the
    // field asks for.
    editor.softKeyboardType = ui::SoftKeyboardType::Email;
    editor.textAlign = TextAlign::Center;
}

void DravikTheme::setLabelStyles(ui::Label& label) const
{
    label.setPadding(smallGutterSize);
    auto& p = label.textRendererProperties();
    p.wordWrap = true;
    p.elementFormat = _labelElementFormat;
    p.textAlign = TextAlign::Left;
}

// Reaches text renderers that keep their style provider, including those made by the global
// factory; a renderer that needs other values has to clear its provider, as the push alert's title
// does.
void DravikTheme::setTextBlockRendererStyles(ui::TextBlockTextRenderer& renderer) const
{
    renderer.setWordWrap(true);
    renderer.setElementFormat(_textFiledElementFormat);
    renderer.setTextAlign(TextAlign::Left);
}

void DravikTheme::setAlertStyles(ui::Alert& alert) const
{
    alert.setBackgroundSkin(solid(POPUP_BG_COLOR));
    alert.setButtonGroupPadding(quarterGridSize);
    alert.setMaxWidth(_popUpFillSize);
    alert.setMaxHeight(_popUpFillSize);
}

// Also serves the root header, which the shell styles pass in as a plain header, so a change here
// shows in both.
void DravikTheme::setHeaderStyles(ui::Header& header) const
{
    header.setMinHeight(_gridSize);
    header.setPadding(_gutterSize);
    header.setBackgroundSkin(solid(HEADER_BG_COLOR));
}

void DravikTheme::initializeStyleProviders()
{
    // The scroll bar's thumb is a button, so its look is registered with the button provider under
    // the thumb's name, not with the scroll bar.
    getStyleProviderForClass<ui::Button>()
        .setDefault([this](ui::Button& b) { setButtonStyles(b); })
        .set(ui::SimpleScrollBar::DEFAULT_CHILD_STYLE_NAME_THUMB, [this](ui::Button& b) { setScrollThumbStyles(b); });
    getStyleProviderForClass<ui::TextInput>().setDefault([this](ui::TextInput& input) { setTextInputStyles(input); });
    getStyleProviderForClass<ui::Label>().setDefault([this](ui::Label& label) { setLabelStyles(label); });
    getStyleProviderForClass<ui::TextBlockTextRenderer>().setDefault(
        [this](ui::TextBlockTextRenderer& r) { setTextBlockRendererStyles(r); });
    getStyleProviderForClass<ui::Alert>().setDefault([this](ui::Alert& alert) { setAlertStyles(alert); });
    getStyleProviderForClass<ui::Header>().setDefault([this](ui::Header& header) { setHeaderStyles(header); });

    // Called after the class defaults; each group adds its names to the same providers, so a new
    // group needs a call here to take effect.
    initializeShellStyles();
    initializeItemBrowsingStyles();
    initializeItemCardStyles();
    initializeHomeStyles();
    initializeOrderStyles();
}

} // namespace dravik
