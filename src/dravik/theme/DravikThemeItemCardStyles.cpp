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

display::DisplayObjectPtr flat(quint32 color)
{
    return std::make_shared<display::Quad>(100, 100, color);
}

void setText(ui::Label& label, const ui::ElementFormat& format, std::optional<TextAlign> align, std::optional<bool> wrap)
{
    auto& p = label.textRendererProperties();
    p.elementFormat = format;
    if (align)
        p.textAlign = *align;
    if (wrap)
        p.wordWrap = *wrap;
}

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
    b.setMinTouchWidth(3 * DravikTheme::controlSize);
    b.setMinTouchHeight(3 * DravikTheme::controlSize);
}

} // namespace

// Named styles of the item card, its price block, action row, details panel and the zoom panel.
void DravikTheme::initializeItemCardStyles()
{
    const double dsf = designScaleFactor();
    const auto closePicture = texture(QStringLiteral("wishlist_item_close_button.png"));

    // -- class defaults
    getStyleProviderForClass<ItemRenderer>().setDefault(
        [](ItemRenderer& card) { card.setBackgroundSkin(flat(PRIMARY_BACKGROUND_COLOR)); });
    getStyleProviderForClass<ZoomPanel>().setDefault(
        [](ZoomPanel& panel) { panel.setBackgroundSkin(flat(PRIMARY_BACKGROUND_COLOR)); });
    getStyleProviderForClass<HintArrow>().setDefault([this](HintArrow& arrow) {
        arrow.setDefaultSkin(std::make_shared<display::Image>(texture(QStringLiteral("item_info_close_button.png"))));
    });
    getStyleProviderForClass<DiscountLabel>().setDefault([this, dsf](DiscountLabel& badge) {
        badge.setDefaultSkin(std::make_shared<display::Image>(texture(QStringLiteral("button_skin.png"))));
        badge.setSize(432 * dsf, 288 * dsf);
        badge.defaultLabelProperties().elementFormat = ui::ElementFormat(PROXIMA_BOLD_FONT_NAME, _headerFontSize, COLOR_WHITE, true);
        badge.defaultLabelProperties().textAlign = TextAlign::Center;
        badge.setPivotX(0);
        badge.setPivotY(288 * dsf);
        badge.setRotation(-45);
    });

    // -- the card's bar and close button
    getStyleProviderForClass<ui::Button>()
        .set(ItemRenderer::ITEM_RENDERER_BUY_BUTTON,
            [this, dsf](ui::Button& b) {
                b.setLabel(QStringLiteral("Buy"));
                auto icon = iconLoader(texture(QStringLiteral("cart.png")));
                icon->setHeight(64 * dsf);
                icon->setColor(0xFFFFFF);
                icon->setPaddingRight(26 * dsf);
                b.setDefaultIcon(icon);
                b.setUpSkin(flat(COLOR_TURQUOISE));
                b.setDownSkin(flat(COLOR_TURQUOISE));
                b.defaultLabelProperties().elementFormat = _newDesignButtonLabelFormat;
                b.setHeight(180 * dsf);
            })
        .set(ItemRenderer::ITEM_RENDERER_SHARE_BUTTON,
            [this, dsf](ui::Button& b) {
                b.setLabel(QStringLiteral("Share"));
                b.setUpSkin(flat(SHARE_BUTTON_COLOR));
                b.setDownSkin(flat(SHARE_BUTTON_COLOR));
                b.defaultLabelProperties().elementFormat = _newDesignButtonLabelFormat;
                b.setHeight(180 * dsf);
            })
        .set(ItemRenderer::ITEM_RENDERER_CLOSE_BUTTON,
            [closePicture](ui::Button& b) {
                closeButtonLook(b, closePicture);
                if (auto data = std::dynamic_pointer_cast<ui::AnchorLayoutData>(b.layoutData())) {
                    data->setTop(smallGutterSize);
                    data->setRight(smallGutterSize);
                }
            })
        .set(ZoomPanel::CLOSE_BUTTON_STYLE_NAME, [closePicture](ui::Button& b) { closeButtonLook(b, closePicture); });

    // -- the action row: an icon of a fixed size with the same padding all round
    struct IconButton {
        const QString& name;
        const char* texture;
        double width, height, padding;
    };
    const IconButton iconButtons[] = {
        { ItemActionsContainer::ITEM_INFO_INLINE_LIKE_BUTTON, "like_disabled.png", 222, 110, 64 },
        { ItemActionsContainer::ITEM_INFO_INLINE_DISLIKE_BUTTON, "like_enabled.png", 222, 110, 64 },
        { ItemActionsContainer::ITEM_INFO_INLINE_SHARE_BUTTON, "share_icon_medium.png", 297, 110, 64 },
        { ItemActionsContainer::ITEM_SCREEN_ZOOM_BUTTON, "button_zoom.png", 110, 110, 32 },
        { ItemActionsContainer::ITEM_SCREEN_INFO_BUTTON, "button_up.png", 110, 110, 32 },
    };
    for (const auto& spec : iconButtons) {
        getStyleProviderForClass<ui::Button>().set(spec.name, [this, dsf, spec](ui::Button& b) {
            auto icon = iconLoader(texture(QString::fromLatin1(spec.texture)));
            icon->setSize(spec.width * dsf, spec.height * dsf);
            b.setDefaultIcon(icon);
            b.setPadding(spec.padding * dsf);
        });
    }

    // -- buttons declared for the card that nothing bears
    for (const auto& [name, picture] : { std::pair { ItemRenderer::PRICE_TAG_BUTTON_STYLE_NAME, "price_tag_icon_big.png" },
             std::pair { ItemRenderer::SHARE_BIG_BUTTON_STYLE_NAME, "share_icon_big.png" } }) {
        getStyleProviderForClass<ui::Button>().set(name, [this, picture = picture](ui::Button& b) {
            auto icon = iconLoader(texture(QString::fromLatin1(picture)));
            icon->setMinWidth(controlSize);
            icon->setMinHeight(controlSize);
            b.setDefaultIcon(icon);
            b.setPaddingTop(smallGutterSize);
            b.setPaddingBottom(smallGutterSize);
            b.setPaddingLeft(_gutterSize);
            b.setPaddingRight(_gutterSize);
            b.setGap(smallGutterSize);
            b.setMinGap(smallGutterSize);
        });
    }

    // -- the price block
    getStyleProviderForClass<ui::ImageLoader>().set(PriceBlock::ITEM_INFO_SHADOW, [this, dsf](ui::ImageLoader& l) {
        const auto shadow = texture(QStringLiteral("shadow.png"));
        l.setSource(shadow);
        if (shadow)
            l.setHeight(shadow->height() * dsf);
    });
    getStyleProviderForClass<ui::LayoutGroup>().set(PriceBlock::PRICE_CONTAINER_WRAPPER, [dsf](ui::LayoutGroup& g) {
        g.setBackgroundSkin(flat(COLOR_WHITE));
        g.setHeight(204 * dsf);
    });
    getStyleProviderForClass<PriceContainer>().set(PriceContainer::PRICE_CONTAINER, [dsf](PriceContainer& c) {
        auto data = std::make_shared<ui::AnchorLayoutData>();
        data->setLeft(64 * dsf);
        data->setRight(64 * dsf);
        data->setVerticalCenter(0);
        data->setPercentWidth(100);
        c.setLayoutData(data);
    });
    getStyleProviderForClass<ui::Label>()
        .set(ITEM_INFO_PRICE_CURRENT_STYLE_NAME,
            [](ui::Label& l) {
                setText(l, designFormat(F::PROXIMA_BOLD_FONT_NAME, 80, COLOR_GRAY, true), TextAlign::Left, true);
            })
        .set(ITEM_INFO_PRICE_DISCOUNT_STYLE_NAME,
            [](ui::Label& l) {
                setText(l, designFormat(F::PROXIMA_BOLD_FONT_NAME, 80, COLOR_TURQUOISE, true), TextAlign::Center, {});
            })
        .set(ITEM_INFO_LIKE_STYLE_NAME,
            [](ui::Label& l) {
                setText(l, ui::ElementFormat(F::RALEWAY_MEDIUM, _headerFontSize, COLOR_YELLOW), TextAlign::Left, true);
            })
        .set(ITEM_INFO_DISLIKE_STYLE_NAME,
            [this](ui::Label& l) {
                l.setPadding(smallGutterSize);
                setText(l, _labelElementFormat, TextAlign::Left, true);
            })
        // -- the details panel's labels
        .set(CertifiedLabelContainer::ITEM_INFO_CERTIFIED_LABEL,
            [](ui::Label& l) {
                setText(l, designFormat(F::PROXIMA_REGULAR_FONT_NAME, 60, COLOR_GRAY), TextAlign::Left, true);
            })
        .set(CertifiedLabelContainer::ITEM_INFO_FOOTNOTE_LABEL, [](ui::Label& l) {
            setText(l, designFormat(F::PROXIMA_REGULAR_FONT_NAME, 45, COLOR_GRAY), TextAlign::Left, true);
        });
    getStyleProviderForClass<StrikeoutLabel>().set(ITEM_INFO_PRICE_PREVIOUS_STYLE_NAME, [dsf](StrikeoutLabel& l) {
        setText(l, designFormat(F::PROXIMA_REGULAR_FONT_NAME, 50, COLOR_RED), TextAlign::Left, true);
        if (auto data = std::dynamic_pointer_cast<ui::AnchorLayoutData>(l.layoutData()))
            data->setLeft(24 * dsf);
        l.setPaddingBottom(6 * dsf);
    });

    // -- the details panel's text blocks and guarantees
    getStyleProviderForClass<ui::TextBlockTextRenderer>()
        .set(DescriptionContainer::ITEM_INFO_DESCRIPTION,
            [](ui::TextBlockTextRenderer& r) {
                r.setElementFormat(designFormat(F::PROXIMA_REGULAR_FONT_NAME, 50, COLOR_GRAY));
                r.setWordWrap(true);
            })
        .set(ItemCodeContainer::ITEM_INFO_CODE, [](ui::TextBlockTextRenderer& r) {
            r.setElementFormat(designFormat(F::PROXIMA_BOLD_FONT_NAME, 50, COLOR_GRAY, true));
        });
    for (const auto& [name, picture] : {
             std::pair { CertifiedLabelContainer::ITEM_INFO_CERTIFIED_ICON, "certified_icon_2.png" },
             std::pair { CertifiedLabelContainer::ITEM_INFO_SHIPPING_ICON, "free_shipping_icon.png" },
             std::pair { CertifiedLabelContainer::ITEM_INFO_EXCHANGE_ICON, "lifetime_icon.png" },
             std::pair { CertifiedLabelContainer::ITEM_INFO_MONEY_BACK_ICON, "easy_returns_icon.png" },
         }) {
        getStyleProviderForClass<ui::Button>().set(name, [this, dsf, picture = picture](ui::Button& b) {
            auto icon = iconLoader(texture(QString::fromLatin1(picture)));
            icon->setHeight(245 * dsf);
            b.setDefaultIcon(icon);
            auto& label = b.defaultLabelProperties();
            label.elementFormat = designFormat(F::PROXIMA_REGULAR_FONT_NAME, 60, COLOR_GRAY);
            label.wordWrap = true;
            label.textAlign = TextAlign::Center;
            b.setPaddingTop(40 * dsf);
            b.setPaddingBottom(80 * dsf);
            b.setIconPosition(ui::Button::IconPosition::Top);
            b.setGap(20 * dsf);
            b.setHorizontalAlign(ui::HorizontalAlign::Center);
            b.setUpSkin(nullptr);
            b.setDownSkin(nullptr);
            b.setWidth(400 * dsf);
        });
    }
}

} // namespace dravik
