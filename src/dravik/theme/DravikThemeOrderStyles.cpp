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

} // namespace

// Named styles of ordering, payment, account and sharing.
void DravikTheme::initializeOrderStyles()
{
    const double dsf = designScaleFactor();
    const auto sliced = [this](const QString& name) {
        return std::make_shared<display::Scale9Image>(scale9Textures(name));
    };
    const auto image = [this](const QString& name) { return std::make_shared<display::Image>(texture(name)); };

    // -- the form input's own look, also under ITEM_ORDER_INPUT_STYLE_NAME
    const auto inputLook = [this, dsf, sliced](ValidationTextInput& input, double designHeight) {
        const auto normal = sliced(QStringLiteral("item_order_input_bg.png"));
        const auto error = sliced(QStringLiteral("item_order_input_bg_error.png"));
        input.setStateToSkinFunction(
            [normal, error](ui::TextInput&, const QString& state, const display::DisplayObjectPtr&) {
                return state == ValidationTextInput::STATE_ERROR ? display::DisplayObjectPtr(error)
                                                                 : display::DisplayObjectPtr(normal);
            });
        input.setWidth(934 * dsf);
        input.setHeight(designHeight * dsf);
        input.setPaddingLeft(60 * dsf);
        input.setPaddingRight(60 * dsf);
        input.setPromptFactory([] { return std::make_shared<ui::TextBlockTextRenderer>(); });
        ui::TextRendererProperties prompt;
        prompt.elementFormat = ui::ElementFormat(PROXIMA_LIGHT_FONT_NAME, _textFiledFontSize, PROMPT_TEXT_COLOR);
        prompt.wordWrap = false;
        input.setDefaultPromptProperties(prompt);
        prompt.elementFormat = ui::ElementFormat(PROXIMA_LIGHT_FONT_NAME, _textFiledFontSize, ERROR_TEXT_COLOR);
        input.setErrorPromptProperties(prompt);
        input.setTextEditorFactory([] { return std::make_shared<ui::NativeTextEditor>(); });
        auto& editor = input.textEditorProperties();
        editor.fontFamily = PROXIMA_LIGHT_FONT_NAME;
        editor.fontBold = false;
        editor.fontSize = _textFiledFontSize;
        editor.color = LABEL_TEXT_COLOR;
        if (!editor.softKeyboardType)
            editor.softKeyboardType = ui::SoftKeyboardType::Email;
        editor.textAlign = TextAlign::Left;
    };
    getStyleProviderForClass<ValidationTextInput>()
        .setDefault([inputLook](ValidationTextInput& input) { inputLook(input, 130); })
        .set(S::PAYMENT_METHOD_GIFT_MESSAGE_INPUT, [inputLook, dsf, this](ValidationTextInput& input) {
            inputLook(input, 330);
            input.setPadding(60 * dsf);
            auto& p = input.promptProperties();
            p.textAlign = TextAlign::Center;
            p.elementFormat = ui::ElementFormat(PROXIMA_LIGHT_FONT_NAME, _textFiledFontSize, PROMPT_TEXT_COLOR);
            auto& editor = input.textEditorProperties();
            editor.multiline = true;
        });

    // -- buttons
    // Flat buttons: one colour pressed or not.
    const auto flatLook = [this](ui::Button& b, const ui::ElementFormat& label, quint32 color, double minHeight) {
        b.defaultLabelProperties().elementFormat = label;
        b.setUpSkin(flat(color));
        b.setDownSkin(flat(color));
        b.setMinTouchWidth(2 * controlSize);
        b.setMinTouchHeight(2 * controlSize);
        b.setMinHeight(minHeight);
        b.setPaddingLeft(_gutterSize);
        b.setPaddingRight(_gutterSize);
    };
    const auto submitLook = [this, flatLook](ui::Button& b, quint32 color) {
        flatLook(b, designFormat(PROXIMA_BOLD_FONT_NAME, 60, COLOR_WHITE, true), color, 2 * controlSize);
    };
    const auto shareLook = [this, flatLook, dsf](ui::Button& b, quint32 color) {
        flatLook(b, designFormat(PROXIMA_REGULAR_FONT_NAME, 50, COLOR_WHITE, true), color, 120 * dsf);
    };
    const auto orderChoice = [this, dsf, image](ui::Button& b, const QString& picture) {
        b.defaultLabelProperties().elementFormat = designFormat(PROXIMA_LIGHT_FONT_NAME, 50, COLOR_WHITE, true);
        auto skin = image(picture);
        skin->readjustSize(697 * dsf, 120 * dsf);
        b.setUpSkin(skin);
        b.setWidth(697 * dsf);
        b.setHeight(120 * dsf);
        b.setMinTouchWidth(2 * controlSize);
        b.setMinTouchHeight(2 * controlSize);
        b.setIconOffsetX(0);
        // The picture carries its icon at the left: the label is centred in the room beside it.
        b.setPaddingLeft(100 * dsf);
        b.setPaddingRight(20 * dsf);
        b.setHorizontalAlign(ui::HorizontalAlign::Center);
        b.setVerticalAlign(ui::VerticalAlign::Middle);
    };
    const auto pickerButton = [this, dsf, sliced, image](ui::Button& b, const QString& skin, quint32 labelColor) {
        b.setUpSkin(sliced(skin));
        b.setMaxHeight(130 * dsf);
        b.setMinTouchWidth(2 * controlSize);
        b.setMinTouchHeight(2 * controlSize);
        b.defaultLabelProperties().elementFormat
            = ui::ElementFormat(PROXIMA_LIGHT_FONT_NAME, _textFiledFontSize, labelColor, true);
        b.setHorizontalAlign(ui::HorizontalAlign::Left);
        b.setPaddingLeft(60 * dsf);
        auto icon = image(QStringLiteral("item_order_dropdown_icon.png"));
        icon->readjustSize(icon->width() * scale / 1.5, icon->height() * scale / 1.5);
        b.setDefaultIcon(icon);
        b.setIconPosition(ui::Button::IconPosition::Manual);
        b.setIconOffsetY(130 * dsf / 2 - icon->height() / 2);
    };
    getStyleProviderForClass<ui::Button>()
        .set(S::ITEM_ORDER_CALL_BUTTON_STYLE_NAME,
            [orderChoice](ui::Button& b) { orderChoice(b, QStringLiteral("cod_button.png")); })
        .set(S::ITEM_ORDER_PAY_ON_DELIVERY_BUTTON_STYLE_NAME,
            [orderChoice](ui::Button& b) { orderChoice(b, QStringLiteral("cash_button.png")); })
        .set(S::ITEM_ORDER_PAY_WITH_CC_BUTTON_STYLE_NAME,
            [orderChoice](ui::Button& b) { orderChoice(b, QStringLiteral("pay_online_button.png")); })
        .set(S::ITEM_ORDER_SUBMIT_BUTTON_STYLE_NAME, [submitLook](ui::Button& b) { submitLook(b, 0x019EB1); })
        .set(S::LOGIN_SCREEN_BUTTON_LOGIN_STYLE_NAME,
            [submitLook, image, dsf](ui::Button& b) {
                submitLook(b, 0x019EB1);
                auto icon = image(QStringLiteral("login_screen_login_icon.png"));
                icon->readjustSize(66 * dsf, 58 * dsf);
                b.setDefaultIcon(icon);
                b.setIconPosition(ui::Button::IconPosition::Right);
                b.setGap(20 * dsf);
            })
        .set(S::LOGIN_SCREEN_BUTTON_FACEBOOK_STYLE_NAME, [submitLook](ui::Button& b) { submitLook(b, 0x3A5795); })
        .set(S::SHARE_SCREEN_BUTTON_FACEBOOK_STYLE_NAME, [shareLook](ui::Button& b) { shareLook(b, 0x3A5795); })
        .set(S::SHARE_SCREEN_BUTTON_SHARE_STYLE_NAME, [shareLook](ui::Button& b) { shareLook(b, 0x019EB1); })
        .set(S::FACEBOOK_LOGIN_BUTTON_STYLE_NAME,
            [image](ui::Button& b) {
                b.setUpSkin(image(QStringLiteral("facebook_login_button.png")));
                b.setMinTouchWidth(_gridSize);
                b.setMinTouchHeight(_gridSize);
            })
        .set(S::FACEBOOK_SHARE_BUTTON_STYLE_NAME,
            [image](ui::Button& b) {
                b.setUpSkin(image(QStringLiteral("facebook_share_button.png")));
                b.setMinTouchWidth(_gridSize);
                b.setMinTouchHeight(_gridSize);
            })
        .set(S::SIMPLE_WHITE_BUTTON,
            [this, sliced](ui::Button& b) {
                b.setUpSkin(sliced(QStringLiteral("filter_picker_item_bg.png")));
                b.setMaxHeight(65 * scale);
                b.defaultLabelProperties().elementFormat = designFormat(RALEWAY_REGULAR_FONT_NAME, 50, COLOR_GRAY, true);
                b.defaultLabelProperties().wordWrap = false;
                b.setHorizontalAlign(ui::HorizontalAlign::Center);
                b.setVerticalAlign(ui::VerticalAlign::Middle);
                b.setPaddingLeft(smallGutterSize);
                b.setPaddingRight(smallGutterSize);
            })
        .set(S::ITEM_ORDER_PICKER_BUTTON_STYLE_NAME,
            [pickerButton](ui::Button& b) { pickerButton(b, QStringLiteral("item_order_input_bg.png"), COLOR_GRAY); })
        .set(S::ITEM_ORDER_PICKER_BUTTON_ERROR_STYLE_NAME, [pickerButton](ui::Button& b) {
            pickerButton(b, QStringLiteral("item_order_input_bg_error.png"), ERROR_TEXT_COLOR);
        });

    // -- the ring-size picker. Restyling keeps the choice and the label field the view set.
    getStyleProviderForClass<ui::PickerList>()
        .set(S::ITEM_ORDER_PICKER_STYLE_NAME,
            [](ui::PickerList& p) {
                p.setCustomButtonStyleName(S::ITEM_ORDER_PICKER_BUTTON_STYLE_NAME);
                p.setCustomListStyleName(S::ITEM_ORDER_PICKER_LIST_STYLE_NAME);
            })
        .set(S::ITEM_ORDER_PICKER_ERROR_STYLE_NAME, [](ui::PickerList& p) {
            p.setCustomButtonStyleName(S::ITEM_ORDER_PICKER_BUTTON_ERROR_STYLE_NAME);
            p.setCustomListStyleName(S::ITEM_ORDER_PICKER_LIST_STYLE_NAME);
        });
    getStyleProviderForClass<ui::List>().set(S::ITEM_ORDER_PICKER_LIST_STYLE_NAME, [this, dsf, sliced](ui::List& list) {
        list.setBackgroundSkin(sliced(QStringLiteral("item_order_input_bg.png")));
        list.setMaxHeight(6 * 65 * scale);
        list.setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
        list.setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
        const ui::ElementFormat rowFormat = designFormat(RALEWAY_REGULAR_FONT_NAME, 65, COLOR_GRAY, true);
        list.setItemRendererInitializer([rowFormat, dsf](ui::Control& control) {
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
    });

    // -- labels and the gift box
    getStyleProviderForClass<ui::Label>().set(S::CENTERED_LINK_LABEL_SMALL_STYLE_NAME, [this](ui::Label& label) {
        auto& p = label.textRendererProperties();
        p.elementFormat = _labelURLSmallElementFormat;
        p.wordWrap = true;
        p.textAlign = TextAlign::Center;
    });
    getStyleProviderForClass<ui::Check>().set(S::PAYMENT_METHOD_CHECK_BOX, [this, dsf, image](ui::Check& box) {
        box.defaultLabelProperties().elementFormat = _labelScreenElementFormat;
        auto icon = image(QStringLiteral("checkBoxDefault.png"));
        icon->readjustSize(100 * dsf, 100 * dsf);
        auto selected = image(QStringLiteral("checkBoxSelected.png"));
        selected->readjustSize(100 * dsf, 120 * dsf);
        box.setDefaultIcon(icon);
        box.setDefaultSelectedIcon(selected);
        box.setGap(_gutterSize);
        box.setMinHeight(120 * dsf);
        box.setMinTouchHeight(120 * dsf);
        box.setVerticalAlign(ui::VerticalAlign::Middle);
    });
}

} // namespace dravik
