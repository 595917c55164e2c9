/*
 * Styles the controls used while browsing items: the grid's price lines, the items screen's switch
 * and counter, and the filter pop-up. initializeItemBrowsingStyles() registers everything, partly
 * through the two style classes, whose setters need no theme object, and partly through lambdas
 * that capture the theme. The filter styles form chains: a style gives its control the names of
 * the styles for its inner parts, which are then looked up by name. PriceSlider leads this way to
 * its slider and on to the thumb, and the picker leads to its button and its list. A name that is
 * set on a part but not registered for that part's class breaks the chain.
 */
#include "dravik/theme/DravikTheme.h"

#include "dravik/theme/ItemBrowsingStyleNames.h"
#include "dravik/view/components/ItemsScreen.h"
#include "dravik/view/components/controls/PriceSlider.h"
#include "dravik/view/components/itemRenderer/StrikeoutLabel.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/Slider.h"

namespace dravik {

using namespace platform;
using ui::TextAlign;
using S = FilterStyleNames;
using F = ThemeFonts;

namespace {

// The accent colour is shared by the Apply button, the slider's track skins and the price slider's
// value bar; the second colour is used only while Apply is pressed.
constexpr quint32 FILTER_ACCENT_COLOR = 0x019EB1;
constexpr quint32 FILTER_ACCENT_DOWN_COLOR = 0x00BBD2;

display::DisplayObjectPtr flat(quint32 color)
{
    // A new quad is made per call, so two skins never share an object. Being one solid colour, it
    // looks the same at whatever size it is stretched to.
    return std::make_shared<display::Quad>(100, 100, color);
}

// Writes the text settings into the properties the label keeps for its text renderer. An empty
// wrap is not the same as false: empty leaves the label's current word wrap as it is, while false
// switches it off.
void setText(ui::Label& label, const ui::ElementFormat& format, TextAlign align, std::optional<bool> wrap)
{
    // This must stay a reference; with a copy the settings below would be lost when the function
    // returns.
    auto& p = label.textRendererProperties();
    p.elementFormat = format;
    p.textAlign = align;
    if (wrap)
        p.wordWrap = *wrap;
}

} // namespace

// -- the grid's price lines

void GridViewStyle::registerStyles(DravikTheme& theme)
{
    // The setters can be passed as plain function pointers because they are static, so these
    // entries do not depend on the theme object's lifetime.
    theme.getStyleProviderForClass<ui::Label>()
        .set(GRID_PRICE_CURRENT_STYLE_NAME, &GridViewStyle::setItemInfoPriceCurrentStyles)
        .set(GRID_PRICE_DISCOUNT_STYLE_NAME, &GridViewStyle::setItemInfoPriceDiscountStyles);
    // The previous price is a StrikeoutLabel and is registered with that class's provider, not
    // with the one for ui::Label, even though its setter uses the same setText().
    theme.getStyleProviderForClass<StrikeoutLabel>().set(
        GRID_PRICE_PREVIOUS_STYLE_NAME, &GridViewStyle::setItemInfoPricePreviousStyles);
}

void GridViewStyle::setItemInfoPriceCurrentStyles(ui::Label& label)
{
    setText(label, DravikTheme::designFormat(F::PROXIMA_BOLD_FONT_NAME, 50, ThemeColors::COLOR_GRAY, true),
        TextAlign::Left, true);
}

void GridViewStyle::setItemInfoPricePreviousStyles(StrikeoutLabel& label)
{
    setText(label, DravikTheme::designFormat(F::PROXIMA_REGULAR_FONT_NAME, 40, ThemeColors::COLOR_RED), TextAlign::Left,
        true);
}

// Right-aligned, whereas the current and previous prices are left-aligned. Wrapping is left
// untouched here.
void GridViewStyle::setItemInfoPriceDiscountStyles(ui::Label& label)
{
    setText(label, DravikTheme::designFormat(F::PROXIMA_BOLD_FONT_NAME, 40, ThemeColors::COLOR_TURQUOISE, true),
        TextAlign::Right, {});
}

// -- the items screen's switch and counter

void ItemsScreenStyle::registerStyles(DravikTheme& theme)
{
    theme.getStyleProviderForClass<ui::ToggleButton>().set(ITEM_SCREEN_TOGGLE_BUTTON, &ItemsScreenStyle::setToggleButtonStyle);
    theme.getStyleProviderForClass<ui::Label>().set(ITEM_SCREEN_COUNT_LABEL, &ItemsScreenStyle::setLableCountStyle);
    theme.getStyleProviderForClass<ui::Button>().set(
        ItemsScreen::CATEGORIES_BUTTON_STYLE_NAME, &ItemsScreenStyle::setCategoriesButtonStyles);
}

// An icon alone, edge to edge: no press state, no padding, no gaps.
void ItemsScreenStyle::setCategoriesButtonStyles(ui::Button& button)
{
    // The helper runs first, so the zeros below hold whatever padding or gaps it may have set.
    DravikTheme::customButtonFromTexture(button, DravikTheme::getTexture(QStringLiteral("categories_icon.png")), false);
    button.setPadding(0);
    button.setGap(0);
    button.setMinGap(0);
}

void ItemsScreenStyle::setToggleButtonStyle(ui::ToggleButton& button)
{
    const double dsf = DravikTheme::designScaleFactor();
    // The limits let the button measure between 40 and 80 design units. At a factor of 0.5 that is
    // 20 to 40, with a touch area of at least 200 by 200, so taps well outside the picture still
    // count; keep other controls clear of it.
    button.setMinWidth(40 * dsf);
    button.setMinHeight(40 * dsf);
    button.setMaxWidth(80 * dsf);
    button.setMaxHeight(80 * dsf);
    button.setHorizontalAlign(ui::HorizontalAlign::Left);
    button.setUpSkin(std::make_shared<display::Image>(DravikTheme::getTexture(TOGGLE_BUTTON_SKIN)));
    // TOGGLE_BUTTON_NORMAL_SKIN is shown while the button is selected and TOGGLE_BUTTON_SKIN while
    // it is not.
    button.setSelectedUpSkin(std::make_shared<display::Image>(DravikTheme::getTexture(TOGGLE_BUTTON_NORMAL_SKIN)));
    button.setMinTouchWidth(400 * dsf);
    button.setMinTouchHeight(400 * dsf);
}

void ItemsScreenStyle::setLableCountStyle(ui::Label& label)
{
    setText(label, DravikTheme::designFormat(F::PROXIMA_BOLD_FONT_NAME, 60, ThemeColors::COLOR_TURQUOISE, true),
        TextAlign::Center, {});
}

// -- the filter pop-up

void DravikTheme::setLeftLabelStyles(ui::Label& label) const
{
    // Uses a format kept by the theme, which must be filled before a label gets this style.
    setText(label, _labelElementFormat, TextAlign::Left, true);
}

void DravikTheme::setTitleLabelStyles(ui::Label& label) const
{
    setText(label, designFormat(F::RALEWAY_REGULAR_FONT_NAME, 50, COLOR_GRAY), TextAlign::Left, false);
}

void DravikTheme::setFilterApplyButtonStyles(ui::Button& button) const
{
    button.defaultLabelProperties().elementFormat = designFormat(F::PROXIMA_BOLD_FONT_NAME, 60, COLOR_WHITE, true);
    button.setUpSkin(flat(FILTER_ACCENT_COLOR));
    button.setDownSkin(flat(FILTER_ACCENT_DOWN_COLOR));
    button.setMinTouchWidth(2 * controlSize);
    button.setMinTouchHeight(2 * controlSize);
    // The visible minimum height equals the minimum touch height, so the coloured area is never
    // lower than the area that reacts to touch.
    button.setMinHeight(2 * controlSize);
}

void DravikTheme::setFilterPopupCloseButtonStyles(ui::Button& button) const
{
    button.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("wishlist_item_close_button.png"))));
    button.setScale(1.5 * designScaleFactor());
    button.setMinTouchWidth(3 * controlSize);
    button.setMinTouchHeight(3 * controlSize);
}

void DravikTheme::setFilterSliderStyles(ui::Slider& slider) const
{
    // The thumb gets its look through this name, from setFilterSliderButtonStyles().
    slider.setCustomThumbStyleName(S::FILTER_SLIDER_BUTTON_STYLE_NAME);
    slider.setMinimumTrackSkin(flat(FILTER_ACCENT_COLOR));
    slider.setMaximumTrackSkin(flat(FILTER_ACCENT_COLOR));
    // The slider's own track is hidden because PriceSlider has a background track and a value bar
    // of its own, set in setFilterPriceSliderStyles().
    slider.setTrackVisible(false);
    // The range is part of the style, so applying it replaces any range the slider was given
    // earlier.
    slider.setMinimum(0);
    slider.setMaximum(100);
}

void DravikTheme::setFilterSliderButtonStyles(ui::Button& button) const
{
    button.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("price_slider_thumb.png"))));
    // Picture and touch area are the same square, so the thumb's touch minimum reaches no further
    // than what is drawn.
    button.setSize(controlSize, controlSize);
    button.setMinTouchWidth(controlSize);
    button.setMinTouchHeight(controlSize);
}

void DravikTheme::setFilterSliderLabelStyles(ui::Label& label) const
{
    setText(label, designFormat(F::PROXIMA_THIN_FONT_NAME, 50, COLOR_GRAY), TextAlign::Center, false);
}

void DravikTheme::setFilterPickerStyles(ui::PickerList& picker) const
{
    picker.setCustomButtonStyleName(S::FILTER_PICKER_BUTTON);
    picker.setCustomListStyleName(S::FILTER_PICKER_LIST);
    // Rows and button show the "title" field of the items, so the picker's data has to provide
    // one.
    picker.setLabelField(QStringLiteral("title"));
    // An index of -1 means no choice; a selection made before styling is cleared.
    picker.setSelectedIndex(-1);
    // Runs for the list's row renderers and not for the picker itself. It captures nothing, so it
    // does not depend on the theme object staying alive.
    picker.setListItemRendererInitializer([](ui::Control& c) {
        // The initializer receives a general control; a row of another type is left as it is
        // instead of being cast blindly.
        auto* row = dynamic_cast<ui::DefaultListItemRenderer*>(&c);
        if (!row)
            return;
        const auto format = designFormat(F::RALEWAY_REGULAR_FONT_NAME, 65, COLOR_GRAY, true);
        // The same format is written for each of these states, so the text does not change its
        // look when a row is pressed or hovered.
        for (const QString& state : { QString(), ui::Button::STATE_UP, ui::Button::STATE_DOWN, ui::Button::STATE_HOVER })
            row->labelPropertiesFor(state).elementFormat = format;
        // setFilterPickerListStyles() counts on this 65 for its height limit; change the two
        // together.
        row->setMinHeight(65 * scale);
        row->setHorizontalAlign(ui::HorizontalAlign::Left);
        row->setPaddingLeft(20 * scale);
    });
}

void DravikTheme::setFilterPickerButtonStyles(ui::Button& button) const
{
    const double maxHeight = 80 * scale;
    button.setUpSkin(std::make_shared<display::Scale9Image>(scale9Textures(QStringLiteral("filter_picker_item_bg.png"))));
    // Equal minimum and maximum fix the height, which the icon's offset below relies on.
    button.setMaxHeight(maxHeight);
    button.setMinHeight(maxHeight);
    button.setMinTouchWidth(2 * controlSize);
    button.setMinTouchHeight(2 * controlSize);
    button.defaultLabelProperties().elementFormat = designFormat(F::RALEWAY_REGULAR_FONT_NAME, 50, COLOR_GRAY, true);
    button.setHorizontalAlign(ui::HorizontalAlign::Left);
    button.setPaddingLeft(20 * scale);
    auto icon = std::make_shared<display::Image>(texture(QStringLiteral("filter_picker_icon.png")));
    // Width and height are each read and then multiplied by the same factor, so the icon keeps its
    // shape: a 30 by 24 picture at scale 1 becomes 20 by 16.
    icon->setWidth(icon->width() * scale / 1.5);
    icon->setHeight(icon->height() * scale / 1.5);
    button.setDefaultIcon(icon);
    button.setIconPosition(ui::Button::IconPosition::Manual);
    // With manual placement the icon is not centred by the button, so the offset is worked out
    // here, after the icon has its final size. At scale 1 a 16 high icon in the 80 high button
    // gets 40 - 8 = 32.
    button.setIconOffsetY(maxHeight / 2 - icon->height() / 2);
}

void DravikTheme::setFilterPickerListStyles(ui::List& list) const
{
    list.setBackgroundSkin(std::make_shared<display::Scale9Image>(scale9Textures(QStringLiteral("filter_picker_item_bg.png"))));
    // Room for six rows at their minimum height of 65 * scale: at scale 2 that is 780. Longer
    // lists scroll vertically, shorter ones need no scrolling.
    list.setMaxHeight(6 * 65 * scale);
    list.setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    list.setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
}

// The price slider's own look: the track, the bar between the thumbs and its parts' names.
void DravikTheme::setFilterPriceSliderStyles(PriceSlider& slider) const
{
    auto track = std::make_shared<display::Scale3Image>(scale3Textures(QStringLiteral("filter_track.png")));
    track->setHeight(15 * scale);
    slider.setBackgroundSkin(track);
    // The bar has the same height as the track, so it covers the track's full thickness. Its width
    // of 1 is only a starting value.
    slider.setValueTrack(std::make_shared<display::Quad>(1, 15 * scale, FILTER_ACCENT_COLOR));
    // These two names hand the inner slider and the labels on to setFilterSliderStyles() and
    // setFilterSliderLabelStyles().
    slider.setCustomSliderName(S::FILTER_SLIDER_STYLE_NAME);
    slider.setCustomLabelName(S::FILTER_SLIDER_LABEL_STYLE_NAME);
}

// Named styles of item browsing.
void DravikTheme::initializeItemBrowsingStyles()
{
    GridViewStyle::registerStyles(*this);
    ItemsScreenStyle::registerStyles(*this);

    getStyleProviderForClass<ui::Label>()
        .set(S::LEFT_LABEL_STYLE_NAME, [this](ui::Label& l) { setLeftLabelStyles(l); })
        .set(S::FILTER_TITLE_STYLE_NAME, [this](ui::Label& l) { setTitleLabelStyles(l); })
        .set(S::FILTER_SLIDER_LABEL_STYLE_NAME, [this](ui::Label& l) { setFilterSliderLabelStyles(l); });

    getStyleProviderForClass<ui::Button>()
        .set(S::FILTER_APPLY_BUTTON_STYLE_NAME, [this](ui::Button& b) { setFilterApplyButtonStyles(b); })
        .set(S::FILTER_POPUP_CLOSE_BUTTON_STYLE_NAME, [this](ui::Button& b) { setFilterPopupCloseButtonStyles(b); })
        .set(S::FILTER_SLIDER_BUTTON_STYLE_NAME, [this](ui::Button& b) { setFilterSliderButtonStyles(b); })
        .set(S::FILTER_PICKER_BUTTON, [this](ui::Button& b) { setFilterPickerButtonStyles(b); });

    getStyleProviderForClass<ui::Slider>().set(
        S::FILTER_SLIDER_STYLE_NAME, [this](ui::Slider& s) { setFilterSliderStyles(s); });
    getStyleProviderForClass<ui::PickerList>().set(
        S::FILTER_PICKER, [this](ui::PickerList& p) { setFilterPickerStyles(p); });
    getStyleProviderForClass<ui::List>().set(
        S::FILTER_PICKER_LIST, [this](ui::List& list) { setFilterPickerListStyles(list); });
    // Registered as the class default, so a PriceSlider gets this look without being given a style
    // name, unlike the controls above.
    getStyleProviderForClass<PriceSlider>().setDefault(
        [this](PriceSlider& slider) { setFilterPriceSliderStyles(slider); });
}

} // namespace dravik
