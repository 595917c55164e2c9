/*
 * Gives the item card, its price block, action row, details panel and the zoom panel their
 * pictures, colours, fonts and sizes. initializeItemCardStyles fills the style providers, mapping
 * a class default or a style name to a theme method that later receives the control to dress.
 * Those methods hold the picture names and design numbers and leave the repeated work to the small
 * helpers at the top. Design pixels are multiplied by designScaleFactor(), while gutters and
 * control sizes are theme values used without that factor. Registration has to come before a
 * control is styled by one of these names.
 */
#include "dravik/theme/DravikTheme.h"

#include "dravik/view/components/itemRenderer/DiscountLabel.h"
#include "dravik/view/components/itemRenderer/HintArrow.h"
#include "dravik/view/components/itemRenderer/ItemActionsContainer.h"
#include "dravik/view/components/itemRenderer/ItemAdditionalInformationContainer.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemRenderer/PriceBlock.h"
#include "dravik/view/components/itemRenderer/PriceContainer.h"
#include "dravik/view/components/itemRenderer/StrikeoutLabel.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextRenderer.h"

namespace dravik {

using namespace platform;
using ui::TextAlign;
using F = ThemeFonts;

namespace {

constexpr quint32 SHARE_BUTTON_COLOR = 0x4D4D4D;
// Both the card's and the zoom panel's close buttons draw this picture, so a new name here changes
// the two together.
const QString CLOSE_PICTURE = QStringLiteral("wishlist_item_close_button.png");

// Makes a new quad on every call, so the up and down skins of a button, or the backgrounds of two
// controls, are separate display objects and resizing one leaves the other alone.
display::DisplayObjectPtr flat(quint32 color)
{
    return std::make_shared<display::Quad>(100, 100, color);
}

// Writes into the label's existing text properties, so settings not named here survive. The format
// is overwritten on every call, but an empty align or wrap leaves that setting as it was: the
// discount label passes {} for wrap and keeps the wordWrap it had.
void setText(ui::Label& label, const ui::ElementFormat& format, std::optional<TextAlign> align, std::optional<bool> wrap)
{
    auto& p = label.textRendererProperties();
    p.elementFormat = format;
    if (align)
        p.textAlign = *align;
    // Tests whether a value was given, not whether it is true: a wrap of false gets through and
    // turns wrapping off.
    if (wrap)
        p.wordWrap = *wrap;
}

// Sets no size, so that is the caller's job: iconButtonLook fixes both sides, the Buy button and
// the guarantees fix the height alone, and bigIconButtonLook sets minimums.
std::shared_ptr<ui::ImageLoader> iconLoader(const display::TexturePtr& texture)
{
    auto icon = std::make_shared<ui::ImageLoader>();
    icon->setSource(texture);
    icon->setSnapToPixels(true);
    return icon;
}

// The close picture at one and a half times the design scale with a generous touch area.
void closeButtonLook(ui::Button& b, const display::TexturePtr& picture)
{
    b.setUpSkin(std::make_shared<display::Image>(picture));
    b.setScale(1.5 * DravikTheme::designScaleFactor());
    // The minimum touch area follows controlSize rather than the picture, so a smaller picture
    // file does not shrink it.
    b.setMinTouchWidth(3 * DravikTheme::controlSize);
    b.setMinTouchHeight(3 * DravikTheme::controlSize);
}

// A button of the card's bottom bar: one flat colour in every state, 180 design px high.
void barButtonLook(ui::Button& b, quint32 color, const ui::ElementFormat& format)
{
    // Up and down are both set, each with its own quad of the same colour, so a press does not
    // change the bar button's look.
    b.setUpSkin(flat(color));
    b.setDownSkin(flat(color));
    b.defaultLabelProperties().elementFormat = format;
    b.setHeight(180 * DravikTheme::designScaleFactor());
}

// An icon of a fixed size in design px with the same padding all round; no skin, no label format.
void iconButtonLook(ui::Button& b, const display::TexturePtr& picture, double width, double height, double padding)
{
    const double dsf = DravikTheme::designScaleFactor();
    auto icon = iconLoader(picture);
    // The size leaves out the padding. The 222 by 110 like icon with 64 all round takes 350 by 238
    // design pixels, or 175 by 119 at a factor of 0.5. Both sides are fixed, so a picture of other
    // proportions needs new numbers.
    icon->setSize(width * dsf, height * dsf);
    b.setDefaultIcon(icon);
    b.setPadding(padding * dsf);
}

// An icon at least controlSize square with gutter padding at the sides.
void bigIconButtonLook(ui::Button& b, const display::TexturePtr& picture, double sidePadding)
{
    auto icon = iconLoader(picture);
    icon->setMinWidth(DravikTheme::controlSize);
    icon->setMinHeight(DravikTheme::controlSize);
    b.setDefaultIcon(icon);
    b.setPaddingTop(DravikTheme::smallGutterSize);
    b.setPaddingBottom(DravikTheme::smallGutterSize);
    b.setPaddingLeft(sidePadding);
    b.setPaddingRight(sidePadding);
    b.setGap(DravikTheme::smallGutterSize);
    b.setMinGap(DravikTheme::smallGutterSize);
}

} // namespace

// Named styles of the item card, its price block, action row, details panel and the zoom panel.
void DravikTheme::initializeItemCardStyles()
{
    // Registers a style function of this theme for the control class it takes.
    const auto use = [this](auto function) { return [this, function](auto& control) { (this->*function)(control); }; };

    // -- class defaults
    getStyleProviderForClass<ItemRenderer>().setDefault(use(&DravikTheme::setItemRendererStyles));
    // Functions made by use hold a bare this pointer beside the method pointer, so they must not
    // be called after the theme is gone. A default belongs to the class and needs no style name.
    getStyleProviderForClass<ZoomPanel>().setDefault(use(&DravikTheme::setZoomPanelStyles));
    getStyleProviderForClass<HintArrow>().setDefault(use(&DravikTheme::setHintArrowStyles));
    getStyleProviderForClass<DiscountLabel>().setDefault(use(&DravikTheme::setDiscountLabelStyles));

    // Entries are grouped by the class of the control, not by its owner: the zoom panel's close
    // button is a ui::Button and is therefore registered here. The names share one provider, so
    // each has to be distinct from the others in this chain.
    getStyleProviderForClass<ui::Button>()
        // -- the card's bar and close button
        .set(ItemRenderer::ITEM_RENDERER_BUY_BUTTON, use(&DravikTheme::setItemInfoBuyButtonStyles))
        .set(ItemRenderer::ITEM_RENDERER_SHARE_BUTTON, use(&DravikTheme::setItemInfoShareButtonStyles))
        .set(ItemRenderer::ITEM_RENDERER_CLOSE_BUTTON, use(&DravikTheme::setInfoCloseButtonStyles))
        .set(ZoomPanel::CLOSE_BUTTON_STYLE_NAME, use(&DravikTheme::setZoomCloseButtonStyles))
        // -- the action row
        .set(ItemActionsContainer::ITEM_INFO_INLINE_LIKE_BUTTON, use(&DravikTheme::setItemInfoInlineLikeButtonStyles))
        .set(ItemActionsContainer::ITEM_INFO_INLINE_DISLIKE_BUTTON,
            use(&DravikTheme::setItemInfoInlineDislikeButtonStyles))
        .set(ItemActionsContainer::ITEM_INFO_INLINE_SHARE_BUTTON, use(&DravikTheme::setItemInfoInlineShareButtonStyles))
        .set(ItemActionsContainer::ITEM_SCREEN_ZOOM_BUTTON, use(&DravikTheme::setZoomButtonStyle))
        .set(ItemActionsContainer::ITEM_SCREEN_INFO_BUTTON, use(&DravikTheme::setInfoButtonStyle))
        // -- buttons declared for the card that nothing bears
        .set(ItemRenderer::PRICE_TAG_BUTTON_STYLE_NAME, use(&DravikTheme::setPriceTagButtonStyles))
        .set(ItemRenderer::SHARE_BIG_BUTTON_STYLE_NAME, use(&DravikTheme::setShareBigButtonStyles))
        // -- the details panel's guarantees
        .set(CertifiedLabelContainer::ITEM_INFO_CERTIFIED_ICON, use(&DravikTheme::setItemInfoCertifiedButtonStyles))
        .set(CertifiedLabelContainer::ITEM_INFO_SHIPPING_ICON, use(&DravikTheme::setItemInfoShippingButtonStyles))
        .set(CertifiedLabelContainer::ITEM_INFO_EXCHANGE_ICON, use(&DravikTheme::setItemInfoExchangeButtonStyles))
        .set(CertifiedLabelContainer::ITEM_INFO_MONEY_BACK_ICON, use(&DravikTheme::setItemInfoMoneyBackButtonStyles));

    // -- the price block
    getStyleProviderForClass<ui::ImageLoader>().set(PriceBlock::ITEM_INFO_SHADOW, use(&DravikTheme::setItemInfoShadowStyles));
    getStyleProviderForClass<ui::LayoutGroup>().set(PriceBlock::PRICE_CONTAINER_WRAPPER,
        use(&DravikTheme::setPriceContainerWrapperStyles));
    getStyleProviderForClass<PriceContainer>().set(PriceContainer::PRICE_CONTAINER, use(&DravikTheme::setPriceContainerStyles));
    getStyleProviderForClass<ui::Label>()
        .set(ITEM_INFO_PRICE_CURRENT_STYLE_NAME, use(&DravikTheme::setItemInfoPriceCurrentStyles))
        .set(ITEM_INFO_PRICE_DISCOUNT_STYLE_NAME, use(&DravikTheme::setItemInfoPriceDiscountStyles))
        .set(ITEM_INFO_LIKE_STYLE_NAME, use(&DravikTheme::setLikeLabelStyles))
        .set(ITEM_INFO_DISLIKE_STYLE_NAME, use(&DravikTheme::setDislikeLabelStyles))
        // -- the details panel's labels
        .set(CertifiedLabelContainer::ITEM_INFO_CERTIFIED_LABEL, use(&DravikTheme::setItemInfoCertifiedLabelStyles))
        .set(CertifiedLabelContainer::ITEM_INFO_FOOTNOTE_LABEL, use(&DravikTheme::setItemInfoFootnoteLabelStyles));
    // The previous price has a class of its own, so its name is registered with that class and not
    // among the ui::Label names above.
    getStyleProviderForClass<StrikeoutLabel>().set(ITEM_INFO_PRICE_PREVIOUS_STYLE_NAME,
        use(&DravikTheme::setItemInfoPricePreviousStyles));

    // -- the details panel's text blocks
    getStyleProviderForClass<ui::TextBlockTextRenderer>()
        .set(DescriptionContainer::ITEM_INFO_DESCRIPTION, use(&DravikTheme::setItemInfoDescriptionTextStyles))
        .set(ItemCodeContainer::ITEM_INFO_CODE, use(&DravikTheme::setItemInfoCodeTextStyles));
}

// -- class defaults

void DravikTheme::setItemRendererStyles(ItemRenderer& card) const
{
    card.setBackgroundSkin(flat(PRIMARY_BACKGROUND_COLOR));
}

void DravikTheme::setZoomPanelStyles(ZoomPanel& panel) const
{
    panel.setBackgroundSkin(flat(PRIMARY_BACKGROUND_COLOR));
}

void DravikTheme::setHintArrowStyles(HintArrow& arrow) const
{
    arrow.setDefaultSkin(std::make_shared<display::Image>(texture(QStringLiteral("item_info_close_button.png"))));
}

void DravikTheme::setDiscountLabelStyles(DiscountLabel& badge) const
{
    const double dsf = designScaleFactor();
    badge.setDefaultSkin(std::make_shared<display::Image>(texture(QStringLiteral("button_skin.png"))));
    // At a factor of 0.5 the badge is 216 by 144. The 288 is repeated in the pivot below, and the
    // two must change together.
    badge.setSize(432 * dsf, 288 * dsf);
    badge.defaultLabelProperties().elementFormat = ui::ElementFormat(PROXIMA_BOLD_FONT_NAME, _headerFontSize, COLOR_WHITE, true);
    badge.defaultLabelProperties().textAlign = TextAlign::Center;
    badge.setPivotX(0);
    // With x at 0 and y at the full height, the pivot is the corner at the far end of the left
    // edge. The badge turns about that corner, which stays put while the rest swings.
    badge.setPivotY(288 * dsf);
    badge.setRotation(-45);
}

// -- the card's bar and close button

void DravikTheme::setItemInfoBuyButtonStyles(ui::Button& button) const
{
    const double dsf = designScaleFactor();
    // The style sets the text as well as the look, so applying it replaces a label given earlier.
    // The Share style does the same.
    button.setLabel(QStringLiteral("Buy"));
    auto icon = iconLoader(texture(QStringLiteral("cart.png")));
    // The height alone is fixed. The space of 26 is padding on the icon itself, not a button gap;
    // at a factor of 0.5 the numbers become 32 and 13.
    icon->setHeight(64 * dsf);
    icon->setColor(0xFFFFFF);
    icon->setPaddingRight(26 * dsf);
    button.setDefaultIcon(icon);
    barButtonLook(button, COLOR_TURQUOISE, _newDesignButtonLabelFormat);
}

void DravikTheme::setItemInfoShareButtonStyles(ui::Button& button) const
{
    button.setLabel(QStringLiteral("Share"));
    barButtonLook(button, SHARE_BUTTON_COLOR, _newDesignButtonLabelFormat);
}

void DravikTheme::setInfoCloseButtonStyles(ui::Button& button) const
{
    closeButtonLook(button, texture(CLOSE_PICTURE));
    // The offsets go into layout data the button already carries, which keeps its other anchors.
    // With no layout data, or data of another kind, the cast gives null and the offsets are
    // skipped silently, so the view has to set AnchorLayoutData before this style runs.
    if (auto data = std::dynamic_pointer_cast<ui::AnchorLayoutData>(button.layoutData())) {
        data->setTop(smallGutterSize);
        data->setRight(smallGutterSize);
    }
}

void DravikTheme::setZoomCloseButtonStyles(ui::Button& button) const
{
    // Unlike the card's close button, this one gets no anchor offsets, so its position is not
    // decided here.
    closeButtonLook(button, texture(CLOSE_PICTURE));
}

// -- the action row: an icon of a fixed size with the same padding all round

void DravikTheme::setItemInfoInlineLikeButtonStyles(ui::Button& button) const
{
    // The like and dislike buttons use the same numbers, so showing one in place of the other does
    // not change the room taken.
    iconButtonLook(button, texture(QStringLiteral("like_disabled.png")), 222, 110, 64);
}

void DravikTheme::setItemInfoInlineDislikeButtonStyles(ui::Button& button) const
{
    iconButtonLook(button, texture(QStringLiteral("like_enabled.png")), 222, 110, 64);
}

void DravikTheme::setItemInfoInlineShareButtonStyles(ui::Button& button) const
{
    iconButtonLook(button, texture(QStringLiteral("share_icon_medium.png")), 297, 110, 64);
}

void DravikTheme::setZoomButtonStyle(ui::Button& button) const
{
    // Square icons with half the padding: 110 plus twice 32 makes 174 design pixels a side. The
    // info button repeats these numbers, so change both to keep them a pair.
    iconButtonLook(button, texture(QStringLiteral("button_zoom.png")), 110, 110, 32);
}

void DravikTheme::setInfoButtonStyle(ui::Button& button) const
{
    iconButtonLook(button, texture(QStringLiteral("button_up.png")), 110, 110, 32);
}

// -- buttons declared for the card that nothing bears

void DravikTheme::setPriceTagButtonStyles(ui::Button& button) const
{
    bigIconButtonLook(button, texture(QStringLiteral("price_tag_icon_big.png")), _gutterSize);
}

void DravikTheme::setShareBigButtonStyles(ui::Button& button) const
{
    bigIconButtonLook(button, texture(QStringLiteral("share_icon_big.png")), _gutterSize);
}

// -- the price block

void DravikTheme::setItemInfoShadowStyles(ui::ImageLoader& loader) const
{
    const auto shadow = texture(QStringLiteral("shadow.png"));
    loader.setSource(shadow);
    // The height is read through this pointer, so a null texture must be kept out; the loader's
    // height then stays as it was. Taking it from the texture means a new picture needs no new
    // number: one 20 high gives 10 at a factor of 0.5.
    if (shadow)
        loader.setHeight(shadow->height() * designScaleFactor());
}

void DravikTheme::setPriceContainerWrapperStyles(ui::LayoutGroup& group) const
{
    group.setBackgroundSkin(flat(COLOR_WHITE));
    group.setHeight(204 * designScaleFactor());
}

void DravikTheme::setPriceContainerStyles(PriceContainer& container) const
{
    const double dsf = designScaleFactor();
    // Replaces the layout data outright, so anchors set before styling are lost, whereas the close
    // button's style edits the data it finds.
    auto data = std::make_shared<ui::AnchorLayoutData>();
    data->setLeft(64 * dsf);
    data->setRight(64 * dsf);
    // An offset from the parent's centre line, not a coordinate: 0 puts the container in the
    // vertical middle. These anchors work when the parent uses an AnchorLayout.
    data->setVerticalCenter(0);
    data->setPercentWidth(100);
    container.setLayoutData(data);
}

void DravikTheme::setItemInfoPriceCurrentStyles(ui::Label& label) const
{
    setText(label, designFormat(F::PROXIMA_BOLD_FONT_NAME, 80, COLOR_GRAY, true), TextAlign::Left, true);
}

void DravikTheme::setItemInfoPricePreviousStyles(StrikeoutLabel& label) const
{
    const double dsf = designScaleFactor();
    setText(label, designFormat(F::PROXIMA_REGULAR_FONT_NAME, 50, COLOR_RED), TextAlign::Left, true);
    // The left offset needs anchor data to be there already; the bottom padding is set either way.
    if (auto data = std::dynamic_pointer_cast<ui::AnchorLayoutData>(label.layoutData()))
        data->setLeft(24 * dsf);
    label.setPaddingBottom(6 * dsf);
}

void DravikTheme::setItemInfoPriceDiscountStyles(ui::Label& label) const
{
    setText(label, designFormat(F::PROXIMA_BOLD_FONT_NAME, 80, COLOR_TURQUOISE, true), TextAlign::Center, {});
}

void DravikTheme::setLikeLabelStyles(ui::Label& label) const
{
    setText(label, ui::ElementFormat(F::RALEWAY_MEDIUM, _headerFontSize, COLOR_YELLOW), TextAlign::Left, true);
}

void DravikTheme::setDislikeLabelStyles(ui::Label& label) const
{
    label.setPadding(smallGutterSize);
    setText(label, _labelElementFormat, TextAlign::Left, true);
}

// -- the details panel

void DravikTheme::setItemInfoDescriptionTextStyles(ui::TextBlockTextRenderer& text) const
{
    // This control is itself a text renderer, not a label, so setText does not fit and the format
    // and wrapping are set on it directly.
    text.setElementFormat(designFormat(F::PROXIMA_REGULAR_FONT_NAME, 50, COLOR_GRAY));
    text.setWordWrap(true);
}

void DravikTheme::setItemInfoCodeTextStyles(ui::TextBlockTextRenderer& text) const
{
    text.setElementFormat(designFormat(F::PROXIMA_BOLD_FONT_NAME, 50, COLOR_GRAY, true));
}

void DravikTheme::setItemInfoCertifiedLabelStyles(ui::Label& label) const
{
    setText(label, designFormat(F::PROXIMA_REGULAR_FONT_NAME, 60, COLOR_GRAY), TextAlign::Left, true);
}

void DravikTheme::setItemInfoFootnoteLabelStyles(ui::Label& label) const
{
    setText(label, designFormat(F::PROXIMA_REGULAR_FONT_NAME, 45, COLOR_GRAY), TextAlign::Left, true);
}

void DravikTheme::setItemInfoCertifiedButtonStyles(ui::Button& button) const
{
    // The four guarantee styles differ in their picture alone. Changes to the layout belong in
    // setItemInfoCertifiedBaseButtonStyles, where they reach all four.
    setItemInfoCertifiedBaseButtonStyles(button, texture(QStringLiteral("certified_icon_2.png")));
}

void DravikTheme::setItemInfoShippingButtonStyles(ui::Button& button) const
{
    setItemInfoCertifiedBaseButtonStyles(button, texture(QStringLiteral("free_shipping_icon.png")));
}

void DravikTheme::setItemInfoExchangeButtonStyles(ui::Button& button) const
{
    setItemInfoCertifiedBaseButtonStyles(button, texture(QStringLiteral("lifetime_icon.png")));
}

void DravikTheme::setItemInfoMoneyBackButtonStyles(ui::Button& button) const
{
    setItemInfoCertifiedBaseButtonStyles(button, texture(QStringLiteral("easy_returns_icon.png")));
}

// A guarantee: its icon above a centred, wrapped label, with no skin and no press feedback.
void DravikTheme::setItemInfoCertifiedBaseButtonStyles(ui::Button& button, const display::TexturePtr& icon) const
{
    const double dsf = designScaleFactor();
    auto loader = iconLoader(icon);
    loader->setHeight(245 * dsf);
    button.setDefaultIcon(loader);
    auto& label = button.defaultLabelProperties();
    label.elementFormat = designFormat(F::PROXIMA_REGULAR_FONT_NAME, 60, COLOR_GRAY);
    // Wrapping relies on the fixed width set at the end of this method, which gives a long text an
    // edge to break against.
    label.wordWrap = true;
    label.textAlign = TextAlign::Center;
    // The fixed parts stack up to 385 design pixels: 40 padding, 245 icon, 20 gap and 80 padding.
    // The text's height comes on top, and since no button height is set, a second line of text can
    // make it taller.
    button.setPaddingTop(40 * dsf);
    button.setPaddingBottom(80 * dsf);
    button.setIconPosition(ui::Button::IconPosition::Top);
    button.setGap(20 * dsf);
    button.setHorizontalAlign(ui::HorizontalAlign::Center);
    // Explicit nulls also clear skins left by an earlier style, which leaving the calls out would
    // not do.
    button.setUpSkin(nullptr);
    button.setDownSkin(nullptr);
    button.setWidth(400 * dsf);
}

} // namespace dravik
