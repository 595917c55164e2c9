/*
 * A button whose visibility and label both follow from the one discount value.
 */
#include "dravik/view/components/itemRenderer/DiscountLabel.h"

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

DiscountLabel::DiscountLabel()
{
    // Starts the badge hidden, with an empty label, until a discount is set.
    setDiscount(0);
}

void DiscountLabel::initialize()
{
    Button::initialize();
    setLayoutData(std::make_shared<platform::ui::AnchorLayoutData>(0, std::nullopt, std::nullopt, 0));
    styleNameList().add(DISCOUNT_LABEL_STYLE_NAME);
}

void DiscountLabel::setDiscount(int value)
{
    // Kept as given: after -3 the badge is hidden, but discount() still returns -3.
    _discount = value;
    if (value <= 0) {
        setVisible(false);
        setLabel({});
        return;
    }
    setVisible(true);
    setLabel(QString::number(value) + QStringLiteral(" %"));
}

} // namespace dravik
