#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/NewsScreenStyle.h"

#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetPictureStrip.h"
#include "dravik/view/components/wishlist/WishListItemRenderer.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/TextRenderer.h"

namespace dravik {

using namespace platform;
using ui::TextAlign;

namespace {

// The rows' frame: every row and tile of these screens sits on the same nine-slice picture.
void setRowFrame(const DravikTheme& theme, ui::LayoutGroup& group)
{
    auto frame = std::make_shared<display::Scale9Image>(theme.scale9Textures(QStringLiteral("wishlist_item_background.png")));
    // Its middle and edges are flat along the way they stretch: a smooth scaling of them, one per
    // row size, would give the same pixels at a much higher price.
    frame->setSmoothing(display::TextureSmoothing::None);
    group.setBackgroundSkin(frame);
}

// The turquoise "Buy now" text button without a background.
void setBuyNowButton(ui::Button& button)
{
    button.setUpSkin(nullptr);
    button.setDisabledSkin(nullptr);
    button.setLabel(QStringLiteral("Buy now"));
    button.defaultLabelProperties().elementFormat
        = DravikTheme::designFormat(ThemeFonts::PROXIMA_BOLD_FONT_NAME, 60, ThemeColors::COLOR_TURQUOISE, true);
}

void setRowDescription(ui::TextBlockTextRenderer& text)
{
    text.setElementFormat(
        DravikTheme::designFormat(ThemeFonts::PROXIMA_REGULAR_FONT_NAME, 50, ThemeColors::COLOR_GRAY));
    text.setWordWrap(true);
}

} // namespace

// Named styles of the home and content screens.
void DravikTheme::initializeHomeStyles()
{
    using Row = HomeScreenWidgetDiscountRenderer;

    getStyleProviderForClass<ui::LayoutGroup>().set(
        Row::DISCOUNT_ITEM_BACKGROUND_STYLES, [this](ui::LayoutGroup& g) { setRowFrame(*this, g); });

    getStyleProviderForClass<ui::Label>().set(NEW_PRICE_LABEL_STYLE_NAME, [this](ui::Label& label) {
        label.setElementFormat(_newPriceElementFormat);
        label.setWordWrap(true);
        label.setTextAlign(TextAlign::Left);
    });

    getStyleProviderForClass<ui::Button>().set(Row::DISCOUNT_ITEM_BUY_BUTTON, setBuyNowButton);
    getStyleProviderForClass<ui::TextBlockTextRenderer>().set(Row::DISCOUNT_ITEM_DESCRIPTION, setRowDescription);

    getStyleProviderForClass<ui::TextBlockTextRenderer>().set(
        HomeScreenWidget::HOME_PAGE_WIDGET_LABEL, [](ui::TextBlockTextRenderer& title) {
            title.setElementFormat(designFormat(PROXIMA_BOLD_FONT_NAME, 60, COLOR_GRAY, true));
            title.setWordWrap(true);
            title.setTextAlign(TextAlign::Center);
        });
    getStyleProviderForClass<ui::LayoutGroup>().set(HomeScreenWidgetItemListRenderer::LIST_ITEM_BACKGROUND_STYLES,
        [this](ui::LayoutGroup& g) { setRowFrame(*this, g); });

    getStyleProviderForClass<ui::PageIndicator>().set(
        HomeScreenWidgetPictureStrip::HOME_SCREEN_WIDGET_SPECIAL_OFFER_PAGE_INDICATOR,
        [this](ui::PageIndicator& indicator) {
            indicator.setGap(5);
            // The symbols are drawn for a scale of 1.
            const auto symbol = [](const display::TexturePtr& texture) {
                return [texture]() -> display::DisplayObjectPtr {
                    auto image = std::make_shared<display::Image>(texture);
                    image->setScale(scale);
                    return image;
                };
            };
            indicator.setSelectedSymbolFactory(symbol(texture(QStringLiteral("selected_page_indicator.png"))));
            indicator.setNormalSymbolFactory(symbol(texture(QStringLiteral("unselected_page_indicator.png"))));
        });

    using WishRow = WishListItemRenderer;
    getStyleProviderForClass<ui::LayoutGroup>().set(
        WishRow::WISHLIST_ITEM_BACKGROUND_STYLES, [this](ui::LayoutGroup& g) { setRowFrame(*this, g); });
    getStyleProviderForClass<ui::TextBlockTextRenderer>().set(WishRow::WISHLIST_ITEM_DESCRIPTION, setRowDescription);
    getStyleProviderForClass<ui::Button>().set(WishRow::WISHLIST_ITEM_BUY_BUTTON, setBuyNowButton);
    getStyleProviderForClass<ui::Button>().set(WishRow::WISHLIST_ITEM_CLOSE_BUTTON, [this](ui::Button& button) {
        button.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("wishlist_item_close_button.png"))));
        button.setScale(1.5 * designScaleFactor());
        button.setMinTouchWidth(3 * controlSize);
        button.setMinTouchHeight(3 * controlSize);
    });

    getStyleProviderForClass<ui::Button>().set(WISHLIST_EMPTY_STYLE_NAME, [this](ui::Button& button) {
        button.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("broken_heart.png"))));
        button.setWidth(464 * designScaleFactor());
        button.setHeight(368 * designScaleFactor());
    });

    // News and FAQ texts: wrapping, left-aligned, dark grey, with the small gutter around them.
    const auto textStyle = [](const QString& face, double designPixels, bool bold, bool titleGap) {
        return [=](ui::Label& label) {
            label.setWordWrap(true);
            label.setTextAlign(TextAlign::Left);
            label.setElementFormat(designFormat(face, designPixels, COLOR_GRAY, bold));
            label.setPadding(smallGutterSize);
            if (titleGap)
                label.setPaddingTop(2 * smallGutterSize);
        };
    };
    auto labels = getStyleProviderForClass<ui::Label>();
    labels.set(FAQ_TITLE_STYLE_NAME, textStyle(PROXIMA_BOLD_FONT_NAME, 105, true, true));
    labels.set(FAQ_SUBTITLE_STYLE_NAME, textStyle(PROXIMA_REGULAR_FONT_NAME, 85, false, false));
    labels.set(FAQ_TEXT_STYLE_NAME, textStyle(PROXIMA_REGULAR_FONT_NAME, 65, false, false));
    labels.set(NewsScreenStyle::NEWS_TITLE, textStyle(PROXIMA_BOLD_FONT_NAME, 105, true, true));
    labels.set(NewsScreenStyle::NEWS_TEXT, textStyle(PROXIMA_REGULAR_FONT_NAME, 65, false, false));
}

} // namespace dravik
