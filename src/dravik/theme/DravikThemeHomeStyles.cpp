/*
 * Registers and fills in the named looks of the home widgets, wish list, news and FAQ screens.
 * initializeHomeStyles() only stores lambdas in the style providers, keyed by control class and
 * style name; a setter does its work later, when a lambda is called with a control. The lambdas
 * hold a bare this pointer, so the theme must outlive any use of them. Many setters pass straight
 * on to a helper in the anonymous namespace, so changing a helper alters several screens at once.
 */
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
    // A new image is made on each call, so no two groups share one skin object, while the textures
    // come from the theme.
    auto frame = std::make_shared<display::Scale9Image>(theme.scale9Textures(QStringLiteral("wishlist_item_background.png")));
    // Its middle and edges are flat along the way they stretch: a smooth scaling of them, one per
    // row size, would give the same pixels at a much higher price.
    frame->setSmoothing(display::TextureSmoothing::None);
    group.setBackgroundSkin(frame);
}

// The turquoise "Buy now" text button without a background.
void setBuyNowButton(ui::Button& button)
{
    // Null skins leave just the label to be drawn, so the button's look rests on the text format
    // set below.
    button.setUpSkin(nullptr);
    button.setDisabledSkin(nullptr);
    // The caption is part of the style: a label given to the button before styling is replaced.
    button.setLabel(QStringLiteral("Buy now"));
    button.defaultLabelProperties().elementFormat
        = DravikTheme::designFormat(ThemeFonts::PROXIMA_BOLD_FONT_NAME, 60, ThemeColors::COLOR_TURQUOISE, true);
}

// Shared by the discount rows and the wish list rows. Wrapping lets a long description run onto
// further lines instead of staying on one.
void setRowDescription(ui::TextBlockTextRenderer& text)
{
    text.setElementFormat(
        DravikTheme::designFormat(ThemeFonts::PROXIMA_REGULAR_FONT_NAME, 50, ThemeColors::COLOR_GRAY));
    text.setWordWrap(true);
}

// News and FAQ texts: wrapping, left-aligned, dark grey, with the small gutter around them; titles
// keep a double gutter above.
void setScreenText(ui::Label& label, const QString& face, double designPixels, bool bold, bool titleGap)
{
    label.setWordWrap(true);
    label.setTextAlign(TextAlign::Left);
    label.setElementFormat(DravikTheme::designFormat(face, designPixels, ThemeColors::COLOR_GRAY, bold));
    label.setPadding(DravikTheme::smallGutterSize);
    // This has to follow setPadding(), which sets all four sides and would otherwise wipe out the
    // larger top value. With a small gutter of 8, a title ends up with 16 above and 8 on the other
    // sides.
    if (titleGap)
        label.setPaddingTop(2 * DravikTheme::smallGutterSize);
}

} // namespace

// Named styles of the home and content screens.
void DravikTheme::initializeHomeStyles()
{
    using Row = HomeScreenWidgetDiscountRenderer;
    // The providers are picked by control class, so a name must be registered with the class of
    // the control that carries it; a label's style name set on the button provider would not be
    // found for that label.
    auto groups = getStyleProviderForClass<ui::LayoutGroup>();
    auto labels = getStyleProviderForClass<ui::Label>();
    auto buttons = getStyleProviderForClass<ui::Button>();
    auto texts = getStyleProviderForClass<ui::TextBlockTextRenderer>();

    // The style names come from the renderer classes themselves, so renaming a constant there
    // reaches this registration without an edit here.
    groups.set(Row::DISCOUNT_ITEM_BACKGROUND_STYLES,
               [this](ui::LayoutGroup& g) { setHomeScreenWidgetDiscountStyles(g); });
    labels.set(NEW_PRICE_LABEL_STYLE_NAME, [this](ui::Label& l) { setNewPriceLabelStyles(l); });
    buttons.set(Row::DISCOUNT_ITEM_BUY_BUTTON, [this](ui::Button& b) { setHomeScreenWidgetDiscountBuyButtonStyles(b); });
    texts.set(Row::DISCOUNT_ITEM_DESCRIPTION,
              [this](ui::TextBlockTextRenderer& t) { setHomeScreenWidgetDiscountDescriptionStyles(t); });

    texts.set(HomeScreenWidget::HOME_PAGE_WIDGET_LABEL,
              [this](ui::TextBlockTextRenderer& t) { setHomePageWidgetLabelStyles(t); });
    groups.set(HomeScreenWidgetItemListRenderer::LIST_ITEM_BACKGROUND_STYLES,
               [this](ui::LayoutGroup& g) { setHomeScreenWidgetItemStyles(g); });
    getStyleProviderForClass<ui::PageIndicator>().set(
        HomeScreenWidgetPictureStrip::HOME_SCREEN_WIDGET_SPECIAL_OFFER_PAGE_INDICATOR,
        [this](ui::PageIndicator& p) { setHomePageWidgetPageIndicatorStyles(p); });

    using WishRow = WishListItemRenderer;
    // Wish list rows have names of their own although their frame, description and buy button come
    // from the same helpers as the discount rows.
    groups.set(WishRow::WISHLIST_ITEM_BACKGROUND_STYLES,
               [this](ui::LayoutGroup& g) { setWishListItemBackgroundStyles(g); });
    texts.set(WishRow::WISHLIST_ITEM_DESCRIPTION, [this](ui::TextBlockTextRenderer& t) { setWishListDescriptionStyles(t); });
    buttons.set(WishRow::WISHLIST_ITEM_BUY_BUTTON, [this](ui::Button& b) { setWishListBuyButtonStyles(b); });
    buttons.set(WishRow::WISHLIST_ITEM_CLOSE_BUTTON, [this](ui::Button& b) { setWishListCloseButtonStyles(b); });
    buttons.set(WISHLIST_EMPTY_STYLE_NAME, [this](ui::Button& b) { setWishListEmptyStyles(b); });

    // These five styles all end in setScreenText() and differ in face, size, weight and title gap:
    // titles use 105 design pixels, the FAQ subtitle 85 and running text 65.
    labels.set(FAQ_TITLE_STYLE_NAME, [this](ui::Label& l) { setFaqLabelStyle(l); });
    labels.set(FAQ_SUBTITLE_STYLE_NAME, [this](ui::Label& l) { setFaqSubtitleLabelStyle(l); });
    labels.set(FAQ_TEXT_STYLE_NAME, [this](ui::Label& l) { setFaqTextStyle(l); });
    labels.set(NewsScreenStyle::NEWS_TITLE, [this](ui::Label& l) { setNewsTitleStyle(l); });
    labels.set(NewsScreenStyle::NEWS_TEXT, [this](ui::Label& l) { setNewsTextStyle(l); });
}

// -- home screen widgets

void DravikTheme::setHomePageWidgetLabelStyles(ui::TextBlockTextRenderer& title) const
{
    title.setElementFormat(designFormat(PROXIMA_BOLD_FONT_NAME, 60, COLOR_GRAY, true));
    title.setWordWrap(true);
    title.setTextAlign(TextAlign::Center);
}

// To change only this kind of row, replace the call here; an edit in setRowFrame() would also
// reach the discount and wish list rows.
void DravikTheme::setHomeScreenWidgetItemStyles(ui::LayoutGroup& group) const
{
    setRowFrame(*this, group);
}

void DravikTheme::setHomeScreenWidgetDiscountStyles(ui::LayoutGroup& group) const
{
    setRowFrame(*this, group);
}

void DravikTheme::setNewPriceLabelStyles(ui::Label& label) const
{
    // The format is a member and not built here, so it has to be filled before this style is first
    // applied to a label.
    label.setElementFormat(_newPriceElementFormat);
    label.setWordWrap(true);
    label.setTextAlign(TextAlign::Left);
}

void DravikTheme::setHomePageWidgetPageIndicatorStyles(ui::PageIndicator& indicator) const
{
    indicator.setGap(5);
    // The symbols are drawn for a scale of 1.
    const auto symbol = [](const display::TexturePtr& texture) {
        // The indicator gets a factory because it needs several symbols, and each call must return
        // a new image. The texture is captured by value, so it is still held after this method has
        // returned. The theme itself is not captured, which works because scale is not tied to an
        // instance; it is read when a symbol is made, not when the style is applied.
        return [texture]() -> display::DisplayObjectPtr {
            auto image = std::make_shared<display::Image>(texture);
            image->setScale(scale);
            return image;
        };
    };
    indicator.setSelectedSymbolFactory(symbol(texture(QStringLiteral("selected_page_indicator.png"))));
    indicator.setNormalSymbolFactory(symbol(texture(QStringLiteral("unselected_page_indicator.png"))));
}

void DravikTheme::setHomeScreenWidgetDiscountBuyButtonStyles(ui::Button& button) const
{
    setBuyNowButton(button);
}

void DravikTheme::setHomeScreenWidgetDiscountDescriptionStyles(ui::TextBlockTextRenderer& text) const
{
    setRowDescription(text);
}

// -- wish list

void DravikTheme::setWishListItemBackgroundStyles(ui::LayoutGroup& group) const
{
    setRowFrame(*this, group);
}

void DravikTheme::setWishListDescriptionStyles(ui::TextBlockTextRenderer& text) const
{
    setRowDescription(text);
}

void DravikTheme::setWishListBuyButtonStyles(ui::Button& button) const
{
    setBuyNowButton(button);
}

void DravikTheme::setWishListCloseButtonStyles(ui::Button& button) const
{
    // The same picture, scale factor and touch size are used by setFilterPopupCloseButtonStyles(),
    // so change both together if the close buttons are to stay alike.
    button.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("wishlist_item_close_button.png"))));
    button.setScale(1.5 * designScaleFactor());
    // The touch area is set apart from the picture, so a small cross can still be hit with a
    // finger. With a controlSize of 40 it is at least 120 by 120.
    button.setMinTouchWidth(3 * controlSize);
    button.setMinTouchHeight(3 * controlSize);
}

void DravikTheme::setWishListEmptyStyles(ui::Button& button) const
{
    button.setUpSkin(std::make_shared<display::Image>(texture(QStringLiteral("broken_heart.png"))));
    // Both sides are multiplied by the same factor, which keeps the picture's proportions: at a
    // factor of 0.5 the button is 232 by 184.
    button.setWidth(464 * designScaleFactor());
    button.setHeight(368 * designScaleFactor());
}

// -- news and FAQ

void DravikTheme::setNewsTitleStyle(ui::Label& label) const
{
    // Same values as setFaqLabelStyle(); the two titles look alike only as long as both calls are
    // kept equal.
    setScreenText(label, PROXIMA_BOLD_FONT_NAME, 105, true, true);
}

void DravikTheme::setNewsTextStyle(ui::Label& label) const
{
    setScreenText(label, PROXIMA_REGULAR_FONT_NAME, 65, false, false);
}

void DravikTheme::setFaqLabelStyle(ui::Label& label) const
{
    setScreenText(label, PROXIMA_BOLD_FONT_NAME, 105, true, true);
}

void DravikTheme::setFaqSubtitleLabelStyle(ui::Label& label) const
{
    setScreenText(label, PROXIMA_REGULAR_FONT_NAME, 85, false, false);
}

void DravikTheme::setFaqTextStyle(ui::Label& label) const
{
    setScreenText(label, PROXIMA_REGULAR_FONT_NAME, 65, false, false);
}

} // namespace dravik
