/*
 * Dresses the controls of ordering, payment, sign-in and sharing: form inputs, buttons, the picker
 * with its drop-down list, a link label and a check box. initializeOrderStyles ties class defaults
 * and style names to theme methods, which choose the picture, colour or height and pass them to
 * shared helpers. The helpers are free functions, so font and gutter sizes held by the theme
 * instance reach them as arguments. The picker is styled in two steps: its own style merely names
 * the styles of its button and list, and those names must be registered here for the second step
 * to find them.
 */
#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/components/ValidationTextInput.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextRenderer.h"

namespace dravik {

using namespace platform;
using S = OrderStyleNames;
using ui::TextAlign;

namespace {

display::DisplayObjectPtr flat(quint32 color, double alpha = 1)
{
    auto quad = std::make_shared<display::Quad>(100, 100, color);
    quad->setAlpha(alpha);
    return quad;
}

// Builds a new image on every call, so controls using the same picture do not share a display
// object. A nine-part image keeps its corners unstretched, which lets one background serve inputs
// 130 and 330 high.
std::shared_ptr<display::Scale9Image> sliced(const DravikTheme& theme, const QString& name)
{
    return std::make_shared<display::Scale9Image>(theme.scale9Textures(name));
}

std::shared_ptr<display::Image> image(const DravikTheme& theme, const QString& name)
{
    return std::make_shared<display::Image>(theme.texture(name));
}

// The form input's own look; fontSize is the theme's text-field size.
void textInputLook(const DravikTheme& theme, ValidationTextInput& input, double designHeight, int fontSize)
{
    const double dsf = DravikTheme::designScaleFactor();
    const auto normal = sliced(theme, QStringLiteral("item_order_input_bg.png"));
    const auto error = sliced(theme, QStringLiteral("item_order_input_bg_error.png"));
    // The two skins are made once per input and kept alive by the lambda's captured pointers, so a
    // change of state swaps ready images instead of building new ones. Any state other than
    // STATE_ERROR, focused or disabled included, gets the normal skin.
    input.setStateToSkinFunction(
        [normal, error](ui::TextInput&, const QString& state, const display::DisplayObjectPtr&) {
            return state == ValidationTextInput::STATE_ERROR ? display::DisplayObjectPtr(error)
                                                             : display::DisplayObjectPtr(normal);
        });
    input.setWidth(934 * dsf);
    input.setHeight(designHeight * dsf);
    // With 60 on both sides, the 934 wide input leaves 814 design pixels for text, or 407 of 467
    // at a factor of 0.5.
    input.setPaddingLeft(60 * dsf);
    input.setPaddingRight(60 * dsf);
    input.setPromptFactory([] { return std::make_shared<ui::TextBlockTextRenderer>(); });
    ui::TextRendererProperties prompt;
    prompt.elementFormat
        = ui::ElementFormat(DravikTheme::PROXIMA_LIGHT_FONT_NAME, fontSize, DravikTheme::PROMPT_TEXT_COLOR);
    prompt.wordWrap = false;
    input.setDefaultPromptProperties(prompt);
    // The same struct is recoloured and handed over a second time, so the error prompt differs
    // from the normal one in colour alone and keeps wordWrap off. A setting meant for both prompts
    // has to be made before the first hand-over.
    prompt.elementFormat
        = ui::ElementFormat(DravikTheme::PROXIMA_LIGHT_FONT_NAME, fontSize, DravikTheme::ERROR_TEXT_COLOR);
    input.setErrorPromptProperties(prompt);
    input.setTextEditorFactory([] { return std::make_shared<ui::NativeTextEditor>(); });
    auto& editor = input.textEditorProperties();
    editor.fontFamily = DravikTheme::PROXIMA_LIGHT_FONT_NAME;
    editor.fontBold = false;
    editor.fontSize = fontSize;
    editor.color = DravikTheme::LABEL_TEXT_COLOR;
    // A keyboard type chosen by the view before styling is kept; the e-mail keyboard is the
    // fallback for an input that has none. The settings around this line are overwritten each time
    // the style is applied.
    if (!editor.softKeyboardType)
        editor.softKeyboardType = ui::SoftKeyboardType::Email;
    editor.textAlign = TextAlign::Left;
}

// Flat buttons: one colour pressed or not; gutter is the theme's gutter size.
void flatLook(ui::Button& b, const ui::ElementFormat& label, quint32 color, double minHeight, int gutter)
{
    b.defaultLabelProperties().elementFormat = label;
    b.setUpSkin(flat(color));
    b.setDownSkin(flat(color));
    // The touch minimum is separate from the visible minimum height, so a share button of 120
    // design pixels still asks for a touch area of two control sizes.
    b.setMinTouchWidth(2 * DravikTheme::controlSize);
    b.setMinTouchHeight(2 * DravikTheme::controlSize);
    b.setMinHeight(minHeight);
    b.setPaddingLeft(gutter);
    b.setPaddingRight(gutter);
}

void submitLook(ui::Button& b, quint32 color, int gutter)
{
    // The minimum height equals the minimum touch height that flatLook sets, so a submit button is
    // at least as tall as its touch area.
    flatLook(b, DravikTheme::designFormat(DravikTheme::PROXIMA_BOLD_FONT_NAME, 60, DravikTheme::COLOR_WHITE, true),
        color, 2 * DravikTheme::controlSize, gutter);
}

void shareLook(ui::Button& b, quint32 color, int gutter)
{
    flatLook(b,
        DravikTheme::designFormat(DravikTheme::PROXIMA_REGULAR_FONT_NAME, 50, DravikTheme::COLOR_WHITE, true), color,
        120 * DravikTheme::designScaleFactor(), gutter);
}

void orderChoiceLook(const DravikTheme& theme, ui::Button& b, const QString& picture)
{
    const double dsf = DravikTheme::designScaleFactor();
    b.defaultLabelProperties().elementFormat
        = DravikTheme::designFormat(DravikTheme::PROXIMA_LIGHT_FONT_NAME, 50, DravikTheme::COLOR_WHITE, true);
    auto skin = image(theme, picture);
    // The picture gets the same 697 by 120 as the button below; change both pairs together, or the
    // skin and the button no longer agree.
    skin->readjustSize(697 * dsf, 120 * dsf);
    b.setUpSkin(skin);
    b.setWidth(697 * dsf);
    b.setHeight(120 * dsf);
    b.setMinTouchWidth(2 * DravikTheme::controlSize);
    b.setMinTouchHeight(2 * DravikTheme::controlSize);
    b.setIconOffsetX(0);
    // The picture carries its icon at the left: the label is centred in the room beside it.
    b.setPaddingLeft(100 * dsf);
    // The label is centred between the paddings, not in the whole button: 697 less 100 and 20
    // leaves 577, whose middle lies at 388.5, which is 40 to the right of the button's own middle
    // at 348.5.
    b.setPaddingRight(20 * dsf);
    b.setHorizontalAlign(ui::HorizontalAlign::Center);
    b.setVerticalAlign(ui::VerticalAlign::Middle);
}

void pickerButtonLook(const DravikTheme& theme, ui::Button& b, const QString& skin, quint32 labelColor, int fontSize)
{
    const double dsf = DravikTheme::designScaleFactor();
    b.setUpSkin(sliced(theme, skin));
    b.setMaxHeight(130 * dsf);
    b.setMinTouchWidth(2 * DravikTheme::controlSize);
    b.setMinTouchHeight(2 * DravikTheme::controlSize);
    b.defaultLabelProperties().elementFormat
        = ui::ElementFormat(DravikTheme::PROXIMA_LIGHT_FONT_NAME, fontSize, labelColor, true);
    b.setHorizontalAlign(ui::HorizontalAlign::Left);
    b.setPaddingLeft(60 * dsf);
    auto icon = image(theme, QStringLiteral("item_order_dropdown_icon.png"));
    // Starts from the picture's own size, so the icon keeps its proportions: a 30 by 18 picture at
    // a scale of 1 becomes 20 by 12.
    icon->readjustSize(icon->width() * DravikTheme::scale / 1.5, icon->height() * DravikTheme::scale / 1.5);
    b.setDefaultIcon(icon);
    b.setIconPosition(ui::Button::IconPosition::Manual);
    // Centres the icon by hand, as the manual position calls for, in a button 130 design pixels
    // high. It must follow readjustSize because it reads the final icon height: at a factor of 0.5
    // an icon 12 high gets 32.5 less 6, or 26.5. The 130 has to match the maximum height above.
    b.setIconOffsetY(130 * dsf / 2 - icon->height() / 2);
}

void imageButtonLook(const DravikTheme& theme, ui::Button& b, const QString& picture)
{
    // The picture is the whole button: no label format, width or height is set, just a minimum
    // touch area of one grid unit each way.
    b.setUpSkin(image(theme, picture));
    b.setMinTouchWidth(DravikTheme::gridSize());
    b.setMinTouchHeight(DravikTheme::gridSize());
}

} // namespace

// Named styles of ordering, payment, account and sharing.
void DravikTheme::initializeOrderStyles()
{
    // An input without a style name gets the ordinary form look. The lambdas registered in this
    // method capture this, so the theme has to live as long as they can be called.
    getStyleProviderForClass<ValidationTextInput>()
        .setDefault([this](ValidationTextInput& input) { setItemOrderTextInputStyles(input); })
        .set(S::PAYMENT_METHOD_GIFT_MESSAGE_INPUT,
            [this](ValidationTextInput& input) { setPaymentMethodMessageInputStyles(input); });

    getStyleProviderForClass<ui::Button>()
        .set(S::ITEM_ORDER_CALL_BUTTON_STYLE_NAME, [this](ui::Button& b) { setItemOrderCallButtonStyles(b); })
        .set(S::ITEM_ORDER_PAY_ON_DELIVERY_BUTTON_STYLE_NAME,
            [this](ui::Button& b) { setItemOrderPayOnDeliveryButtonStyles(b); })
        .set(S::ITEM_ORDER_PAY_WITH_CC_BUTTON_STYLE_NAME,
            [this](ui::Button& b) { setItemOrderPayWithCCButtonStyles(b); })
        .set(S::ITEM_ORDER_SUBMIT_BUTTON_STYLE_NAME, [this](ui::Button& b) { setItemOrderSubmitButtonStyles(b); })
        .set(S::LOGIN_SCREEN_BUTTON_LOGIN_STYLE_NAME, [this](ui::Button& b) { setLoginScreenLoginButtonStyles(b); })
        .set(S::LOGIN_SCREEN_BUTTON_FACEBOOK_STYLE_NAME,
            [this](ui::Button& b) { setLoginScreenFacebookButtonStyles(b); })
        .set(S::SHARE_SCREEN_BUTTON_FACEBOOK_STYLE_NAME,
            [this](ui::Button& b) { setShareScreenFacebookButtonStyles(b); })
        .set(S::SHARE_SCREEN_BUTTON_SHARE_STYLE_NAME, [this](ui::Button& b) { setShareScreenShareButtonStyles(b); })
        .set(S::FACEBOOK_LOGIN_BUTTON_STYLE_NAME, [this](ui::Button& b) { setFacebookLoginButtonStyles(b); })
        .set(S::FACEBOOK_SHARE_BUTTON_STYLE_NAME, [this](ui::Button& b) { setFacebookShareButtonStyles(b); })
        .set(S::SIMPLE_WHITE_BUTTON, [this](ui::Button& b) { setSimpleWhiteButtonStyles(b); })
        .set(S::ITEM_ORDER_PICKER_BUTTON_STYLE_NAME, [this](ui::Button& b) { setItemOrderPickerButtonStyles(b); })
        .set(S::ITEM_ORDER_PICKER_BUTTON_ERROR_STYLE_NAME,
            [this](ui::Button& b) { setItemOrderPickerButtonErrorStyles(b); });

    // A view shows or clears the error look by switching between these two names. Both lead to the
    // same list style, so the open list looks the same in either case.
    getStyleProviderForClass<ui::PickerList>()
        .set(S::ITEM_ORDER_PICKER_STYLE_NAME, [this](ui::PickerList& p) { setItemOrderPickerStyles(p); })
        .set(S::ITEM_ORDER_PICKER_ERROR_STYLE_NAME, [this](ui::PickerList& p) { setItemOrderPickerErrorStyles(p); });
    getStyleProviderForClass<ui::List>().set(
        S::ITEM_ORDER_PICKER_LIST_STYLE_NAME, [this](ui::List& list) { setItemOrderPickerListStyles(list); });

    getStyleProviderForClass<ui::Label>().set(
        S::CENTERED_LINK_LABEL_SMALL_STYLE_NAME, [this](ui::Label& label) { setCenteredURLLabelSmallStyles(label); });
    getStyleProviderForClass<ui::Check>().set(
        S::PAYMENT_METHOD_CHECK_BOX, [this](ui::Check& box) { setPaymentMethodCheckStyles(box); });
}

// -- the form inputs

void DravikTheme::setItemOrderTextInputStyles(ValidationTextInput& input) const
{
    textInputLook(*this, input, 130, _textFiledFontSize);
}

void DravikTheme::setPaymentMethodMessageInputStyles(ValidationTextInput& input) const
{
    textInputLook(*this, input, 330, _textFiledFontSize);
    // Sets all four sides and so must come after textInputLook, which pads just left and right. Of
    // the 330 height, 60 above and below leave 210 design pixels for the message.
    input.setPadding(60 * designScaleFactor());
    auto& p = input.promptProperties();
    p.textAlign = TextAlign::Center;
    p.elementFormat = ui::ElementFormat(PROXIMA_LIGHT_FONT_NAME, _textFiledFontSize, PROMPT_TEXT_COLOR);
    // Edits the editor settings textInputLook has just made, so the font, colour and left
    // alignment stay and the typed text is left-aligned under a centred prompt.
    auto& editor = input.textEditorProperties();
    editor.multiline = true;
}

// -- the order chooser

void DravikTheme::setItemOrderCallButtonStyles(ui::Button& button) const
{
    orderChoiceLook(*this, button, QStringLiteral("cod_button.png"));
}

void DravikTheme::setItemOrderPayOnDeliveryButtonStyles(ui::Button& button) const
{
    orderChoiceLook(*this, button, QStringLiteral("cash_button.png"));
}

void DravikTheme::setItemOrderPayWithCCButtonStyles(ui::Button& button) const
{
    orderChoiceLook(*this, button, QStringLiteral("pay_online_button.png"));
}

// -- submit, sign-in and share buttons

void DravikTheme::setItemOrderSubmitButtonStyles(ui::Button& button) const
{
    submitLook(button, 0x019EB1, _gutterSize);
}

void DravikTheme::setLoginScreenLoginButtonStyles(ui::Button& button) const
{
    // Starts from the complete submit look and adds an icon, so changes to the submit button reach
    // this one too. The icon settings come afterwards because they build on that look.
    setItemOrderSubmitButtonStyles(button);
    const double dsf = designScaleFactor();
    auto icon = image(*this, QStringLiteral("login_screen_login_icon.png"));
    icon->readjustSize(66 * dsf, 58 * dsf);
    button.setDefaultIcon(icon);
    button.setIconPosition(ui::Button::IconPosition::Right);
    button.setGap(20 * dsf);
}

void DravikTheme::setLoginScreenFacebookButtonStyles(ui::Button& button) const
{
    submitLook(button, 0x3A5795, _gutterSize);
}

void DravikTheme::setShareScreenFacebookButtonStyles(ui::Button& button) const
{
    shareLook(button, 0x3A5795, _gutterSize);
}

void DravikTheme::setShareScreenShareButtonStyles(ui::Button& button) const
{
    shareLook(button, 0x019EB1, _gutterSize);
}

void DravikTheme::setFacebookLoginButtonStyles(ui::Button& button) const
{
    imageButtonLook(*this, button, QStringLiteral("facebook_login_button.png"));
}

void DravikTheme::setFacebookShareButtonStyles(ui::Button& button) const
{
    imageButtonLook(*this, button, QStringLiteral("facebook_share_button.png"));
}

void DravikTheme::setSimpleWhiteButtonStyles(ui::Button& button) const
{
    button.setUpSkin(sliced(*this, QStringLiteral("filter_picker_item_bg.png")));
    // Uses scale, not the design scale factor, as the picker's list rows do. With wrapping off
    // below, the label stays on one line within this cap.
    button.setMaxHeight(65 * scale);
    button.defaultLabelProperties().elementFormat = designFormat(RALEWAY_REGULAR_FONT_NAME, 50, COLOR_GRAY, true);
    button.defaultLabelProperties().wordWrap = false;
    button.setHorizontalAlign(ui::HorizontalAlign::Center);
    button.setVerticalAlign(ui::VerticalAlign::Middle);
    button.setPaddingLeft(smallGutterSize);
    button.setPaddingRight(smallGutterSize);
}

// -- the ring-size picker. Restyling keeps the choice and the label field the view set.

void DravikTheme::setItemOrderPickerStyles(ui::PickerList& picker) const
{
    // Sets names alone; the looks come from setItemOrderPickerButtonStyles and
    // setItemOrderPickerListStyles, registered under these same constants. Nothing else on the
    // picker is touched, so its data and selection stay as they are.
    picker.setCustomButtonStyleName(S::ITEM_ORDER_PICKER_BUTTON_STYLE_NAME);
    picker.setCustomListStyleName(S::ITEM_ORDER_PICKER_LIST_STYLE_NAME);
}

void DravikTheme::setItemOrderPickerErrorStyles(ui::PickerList& picker) const
{
    picker.setCustomButtonStyleName(S::ITEM_ORDER_PICKER_BUTTON_ERROR_STYLE_NAME);
    picker.setCustomListStyleName(S::ITEM_ORDER_PICKER_LIST_STYLE_NAME);
}

void DravikTheme::setItemOrderPickerButtonStyles(ui::Button& button) const
{
    pickerButtonLook(*this, button, QStringLiteral("item_order_input_bg.png"), COLOR_GRAY, _textFiledFontSize);
}

void DravikTheme::setItemOrderPickerButtonErrorStyles(ui::Button& button) const
{
    // Differs from the normal picker button in background and label colour; size, padding and
    // arrow come from the same helper, so an error does not shift the layout.
    pickerButtonLook(
        *this, button, QStringLiteral("item_order_input_bg_error.png"), ERROR_TEXT_COLOR, _textFiledFontSize);
}

void DravikTheme::setItemOrderPickerListStyles(ui::List& list) const
{
    const double dsf = designScaleFactor();
    list.setBackgroundSkin(sliced(*this, QStringLiteral("item_order_input_bg.png")));
    // Six rows of 65, the minimum height given to each row below. At a scale of 2 the list stops
    // at 780 with rows of 130, and further rows are reached by vertical scrolling.
    list.setMaxHeight(6 * 65 * scale);
    list.setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    list.setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
    const ui::ElementFormat rowFormat = designFormat(RALEWAY_REGULAR_FONT_NAME, 65, COLOR_GRAY, true);
    // The format and factor are captured by value because the list calls this later, when the
    // locals of this method are gone. The theme itself is not captured; scale is usable without it
    // because it is static.
    list.setItemRendererInitializer([rowFormat, dsf](ui::Control& control) {
        // Rows of another renderer class are left as they are, since the settings below exist for
        // the default renderer.
        auto* row = dynamic_cast<ui::DefaultListItemRenderer*>(&control);
        if (!row)
            return;
        row->defaultLabelProperties().elementFormat = rowFormat;
        row->setMinHeight(65 * scale);
        row->setPaddingLeft(60 * dsf);
        row->setHorizontalAlign(ui::HorizontalAlign::Left);
        // A 1 by 1 clear skin, so that the whole row takes touches and the row keeps the
        // height of its label: six rows fill the list.
        auto clear = std::make_shared<display::Quad>(1, 1, 0xFFFFFF);
        clear->setAlpha(0);
        row->setUpSkin(clear);
        // The rows show the size alone, whatever field the picker's button shows.
        row->setLabelFunction([](const ui::ListItem& item) { return item.field(QStringLiteral("title")).toString(); });
    });
}

// -- the link label and the gift box

void DravikTheme::setCenteredURLLabelSmallStyles(ui::Label& label) const
{
    auto& p = label.textRendererProperties();
    p.elementFormat = _labelURLSmallElementFormat;
    p.wordWrap = true;
    p.textAlign = TextAlign::Center;
}

void DravikTheme::setPaymentMethodCheckStyles(ui::Check& box) const
{
    const double dsf = designScaleFactor();
    box.defaultLabelProperties().elementFormat = _labelScreenElementFormat;
    auto icon = image(*this, QStringLiteral("checkBoxDefault.png"));
    icon->readjustSize(100 * dsf, 100 * dsf);
    auto selected = image(*this, QStringLiteral("checkBoxSelected.png"));
    selected->readjustSize(100 * dsf, 120 * dsf);
    box.setDefaultIcon(icon);
    box.setDefaultSelectedIcon(selected);
    box.setGap(_gutterSize);
    // As high as the selected icon, which at 120 is taller than the unselected one at 100, so
    // ticking the box does not push the row past its minimum. At a factor of 0.5 the icons are 50
    // by 50 and 50 by 60, and the minimum is 60.
    box.setMinHeight(120 * dsf);
    box.setMinTouchHeight(120 * dsf);
    box.setVerticalAlign(ui::VerticalAlign::Middle);
}

} // namespace dravik
