#pragma once

#include "platform/ui/Button.h"

namespace dravik {

// A corner badge with the discount ("15 %"); hidden while the discount is 0 or less. Its look
// is the theme's default for the class.
class DiscountLabel : public platform::ui::Button {
    PARVEL_STYLE_SLOT(DiscountLabel)
public:
    static inline const QString DISCOUNT_LABEL_STYLE_NAME = QStringLiteral("DISCOUNT_LABEL_STYLE_NAME");

    DiscountLabel();

    int discount() const { return _discount; }
    void setDiscount(int value);

protected:
    void initialize() override;

private:
    int _discount = 0;
};

} // namespace dravik
