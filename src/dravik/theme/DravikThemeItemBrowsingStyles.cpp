#include "dravik/theme/DravikTheme.h"

#include "dravik/theme/ItemBrowsingStyleNames.h"
#include "dravik/view/components/controls/PriceSlider.h"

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

namespace {

constexpr quint32 FILTER_ACCENT_COLOR = 0x019EB1;
constexpr quint32 FILTER_ACCENT_DOWN_COLOR = 0x00BBD2;

display::DisplayObjectPtr flat(quint32 color)
{
    return std::make_shared<display::Quad>(100, 100, color);
}

void setText(ui::Label& label, const ui::ElementFormat& format, TextAlign align, std::optional<bool> wrap)
{
    auto& p = label.textRendererProperties();
    p.elementFormat = format;
    p.textAlign = align;
    if (wrap)
        p.wordWrap = *wrap;
}

} // namespace

// Named styles of item browsing.
void DravikTheme::initializeItemBrowsingStyles()
{
    const double dsf = designScaleFactor();
    using F = ThemeFonts;

    // -- the items screen and the grid
    getStyleProviderForClass<ui::ToggleButton>().set(ItemsScreenStyle::ITEM_SCREEN_TOGGLE_BUTTON,
        [this, dsf](ui::ToggleButton& b) {
            b.setMinWidth(40 * dsf);
            b.setMinHeight(40 * dsf);
            b.setMaxWidth(80 * dsf);
            b.setMaxHeight(80 * dsf);
            b.setHorizontalAlign(ui::HorizontalAlign::Left);
            b.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("grid_button_blue.png"))));
            b.setSelectedUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("grid_button_blue_normal.png"))));
            b.setMinTouchWidth(400 * dsf);
            b.setMinTouchHeight(400 * dsf);
        });
    getStyleProviderForClass<ui::Label>()
        .set(ItemsScreenStyle::ITEM_SCREEN_COUNT_LABEL,
            [](ui::Label& l) {
                setText(l, designFormat(F::PROXIMA_BOLD_FONT_NAME, 60, COLOR_TURQUOISE, true), TextAlign::Center, {});
            })
        .set(GridViewStyle::GRID_PRICE_CURRENT_STYLE_NAME,
            [](ui::Label& l) {
                setText(l, designFormat(F::PROXIMA_BOLD_FONT_NAME, 50, COLOR_GRAY, true), TextAlign::Left, true);
            })
        .set(GridViewStyle::GRID_PRICE_DISCOUNT_STYLE_NAME,
            [](ui::Label& l) {
                setText(l, designFormat(F::PROXIMA_BOLD_FONT_NAME, 40, COLOR_TURQUOISE, true), TextAlign::Right, {});
            })
        // -- the filter pop-up
        .set(S::LEFT_LABEL_STYLE_NAME,
            [this](ui::Label& l) { setText(l, _labelElementFormat, TextAlign::Left, true); })
        .set(S::FILTER_TITLE_STYLE_NAME,
            [](ui::Label& l) {
                setText(l, designFormat(F::RALEWAY_REGULAR_FONT_NAME, 50, COLOR_GRAY), TextAlign::Left, false);
            })
        .set(S::FILTER_SLIDER_LABEL_STYLE_NAME, [](ui::Label& l) {
            setText(l, designFormat(F::PROXIMA_THIN_FONT_NAME, 50, COLOR_GRAY), TextAlign::Center, false);
        });

    getStyleProviderForClass<ui::Button>()
        .set(S::FILTER_APPLY_BUTTON_STYLE_NAME,
            [](ui::Button& b) {
                b.defaultLabelProperties().elementFormat
                    = designFormat(F::PROXIMA_BOLD_FONT_NAME, 60, COLOR_WHITE, true);
                b.setUpSkin(flat(FILTER_ACCENT_COLOR));
                b.setDownSkin(flat(FILTER_ACCENT_DOWN_COLOR));
                b.setMinTouchWidth(2 * controlSize);
                b.setMinTouchHeight(2 * controlSize);
                b.setMinHeight(2 * controlSize);
            })
        .set(S::FILTER_POPUP_CLOSE_BUTTON_STYLE_NAME,
            [this, dsf](ui::Button& b) {
                b.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("wishlist_item_close_button.png"))));
                b.setScale(1.5 * dsf);
                b.setMinTouchWidth(3 * controlSize);
                b.setMinTouchHeight(3 * controlSize);
            })
        .set(S::FILTER_SLIDER_BUTTON_STYLE_NAME,
            [this](ui::Button& b) {
                b.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("price_slider_thumb.png"))));
                b.setSize(controlSize, controlSize);
                b.setMinTouchWidth(controlSize);
                b.setMinTouchHeight(controlSize);
            })
        .set(S::FILTER_PICKER_BUTTON, [this](ui::Button& b) {
            const double maxHeight = 80 * scale;
            b.setUpSkin(std::make_shared<display::Scale9Image>(scale9Textures(QStringLiteral("filter_picker_item_bg.png"))));
            b.setMaxHeight(maxHeight);
            b.setMinHeight(maxHeight);
            b.setMinTouchWidth(2 * controlSize);
            b.setMinTouchHeight(2 * controlSize);
            b.defaultLabelProperties().elementFormat = designFormat(F::RALEWAY_REGULAR_FONT_NAME, 50, COLOR_GRAY, true);
            b.setHorizontalAlign(ui::HorizontalAlign::Left);
            b.setPaddingLeft(20 * scale);
            auto icon = std::make_shared<display::Image>(texture(QStringLiteral("filter_picker_icon.png")));
            icon->setWidth(icon->width() * scale / 1.5);
            icon->setHeight(icon->height() * scale / 1.5);
            b.setDefaultIcon(icon);
            b.setIconPosition(ui::Button::IconPosition::Manual);
            b.setIconOffsetY(maxHeight / 2 - icon->height() / 2);
        });

    getStyleProviderForClass<ui::Slider>().set(S::FILTER_SLIDER_STYLE_NAME, [](ui::Slider& s) {
        s.setCustomThumbStyleName(S::FILTER_SLIDER_BUTTON_STYLE_NAME);
        s.setMinimumTrackSkin(flat(FILTER_ACCENT_COLOR));
        s.setMaximumTrackSkin(flat(FILTER_ACCENT_COLOR));
        s.setTrackVisible(false);
        s.setMinimum(0);
        s.setMaximum(100);
    });

    getStyleProviderForClass<ui::PickerList>().set(S::FILTER_PICKER, [](ui::PickerList& p) {
        p.setCustomButtonStyleName(S::FILTER_PICKER_BUTTON);
        p.setCustomListStyleName(S::FILTER_PICKER_LIST);
        p.setLabelField(QStringLiteral("title"));
        p.setSelectedIndex(-1);
        p.setListItemRendererInitializer([](ui::Control& c) {
            auto* row = dynamic_cast<ui::DefaultListItemRenderer*>(&c);
            if (!row)
                return;
            const auto format = designFormat(F::RALEWAY_REGULAR_FONT_NAME, 65, COLOR_GRAY, true);
            for (const QString& state : { QString(), ui::Button::STATE_UP, ui::Button::STATE_DOWN, ui::Button::STATE_HOVER })
                row->labelPropertiesFor(state).elementFormat = format;
            row->setMinHeight(65 * scale);
            row->setHorizontalAlign(ui::HorizontalAlign::Left);
            row->setPaddingLeft(20 * scale);
        });
    });
    getStyleProviderForClass<ui::List>().set(S::FILTER_PICKER_LIST, [this](ui::List& list) {
        list.setBackgroundSkin(std::make_shared<display::Scale9Image>(scale9Textures(QStringLiteral("filter_picker_item_bg.png"))));
        list.setMaxHeight(6 * 65 * scale);
        list.setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
        list.setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
    });

    // The price slider's own look: the track, the bar between the thumbs and its parts' names.
    getStyleProviderForClass<PriceSlider>().setDefault([this](PriceSlider& slider) {
        auto track = std::make_shared<display::Scale3Image>(scale3Textures(QStringLiteral("filter_track.png")));
        track->setHeight(15 * scale);
        slider.setBackgroundSkin(track);
        slider.setValueTrack(std::make_shared<display::Quad>(1, 15 * scale, FILTER_ACCENT_COLOR));
        slider.setCustomSliderName(S::FILTER_SLIDER_STYLE_NAME);
        slider.setCustomLabelName(S::FILTER_SLIDER_LABEL_STYLE_NAME);
    });
}

} // namespace dravik
