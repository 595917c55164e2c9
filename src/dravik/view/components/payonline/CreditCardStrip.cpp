/*
 * Builds a horizontal row with one image per supported brand, named after the brand so that it can
 * be looked up again as a child. Choosing a brand only changes opacity: the match goes to full,
 * the rest to DIMMED. Logo sizes wait for draw(), since they depend on the width given to the row.
 */
#include "dravik/view/components/payonline/CreditCardStrip.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/view/consts/SupportedCreditCards.h"

#include "platform/ui/LinearLayout.h"

namespace dravik {

using namespace platform;

CreditCardStrip::CreditCardStrip()
    : _ccTextures(SupportedCreditCards::getAll())
{
    auto layout = std::make_shared<ui::HorizontalLayout>();
    layout->setGap(GAP_DESIGN_PX * DravikTheme::designScaleFactor());
    layout->setVerticalAlign(ui::VerticalAlign::Middle);
    setLayout(layout);
    for (const QString& brand : _ccTextures) {
        auto image = std::make_shared<display::Image>(DravikTheme::getTexture(brand));
        image->setName(brand);
        image->setAlpha(DIMMED);
        addChild(image);
    }
}

display::ImagePtr CreditCardStrip::logo(const QString& brand) const
{
    return std::dynamic_pointer_cast<display::Image>(getChildByName(brand));
}

// A brand that matches no logo, such as an empty one, dims the whole row.
void CreditCardStrip::setType(const QString& brand)
{
    _ccType = brand;
    for (const QString& name : _ccTextures) {
        if (const auto image = logo(name))
            image->setAlpha(name == brand ? 1.0 : DIMMED);
    }
}

void CreditCardStrip::draw()
{
    // The width the row was given (80 % of the screen); the measured one follows the logos.
    const double rowWidth = explicitWidth().value_or(0);
    if (rowWidth > 0 && rowWidth != _sizedFor) {
        _sizedFor = rowWidth;
        const double gap = GAP_DESIGN_PX * DravikTheme::designScaleFactor();
        // Four logos share the width left by three gaps: 1000 wide with gaps of 70 gives (1000 -
        // 210) / 4 = 197.5 each.
        const double each = (rowWidth - 3 * gap) / 4;
        for (const QString& name : _ccTextures) {
            const auto image = logo(name);
            if (!image || !image->texture())
                continue;
            const double factor = each / image->texture()->width();
            image->readjustSize(each, image->texture()->height() * factor);
        }
    }
    LayoutGroup::draw();
}

} // namespace dravik
