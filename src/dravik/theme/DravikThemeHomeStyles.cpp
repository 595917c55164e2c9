#include "dravik/theme/DravikTheme.h"

#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextRenderer.h"

namespace dravik {

using namespace platform;
using ui::TextAlign;

namespace {

// The rows' frame: every row and tile of these screens sits on the same nine-slice picture.
void setRowFrame(const DravikTheme& theme, ui::LayoutGroup& group)
{
    group.setBackgroundSkin(
        std::make_shared<display::Scale9Image>(theme.scale9Textures(QStringLiteral("wishlist_item_background.png"))));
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
}

} // namespace dravik
