#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/itemRenderer/StrikeoutLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"

namespace dravik {

// The card's price line: the current price, the struck-out price before the discount and the
// discount. A discount of 0 or less counts as none, and a final price of 0 or less shows no price.
class PriceContainer : public platform::ui::LayoutGroup {
    PARVEL_STYLE_SLOT(PriceContainer)
public:
    static inline const QString PRICE_CONTAINER = QStringLiteral("PRICE_CONTAINER");

    PriceContainer();

    void setItem(const ItemVOPtr& item);
    void clear();
    const ItemVOPtr& currentItem() const { return _currentItem; }

    const platform::ui::LabelPtr& currentPriceLabel() const { return _current; }
    const std::shared_ptr<StrikeoutLabel>& previousPriceLabel() const { return _previous; }
    const platform::ui::LabelPtr& discountLabel() const { return _discount; }

protected:
    void initialize() override;

private:
    ItemVOPtr _currentItem;
    platform::ui::LabelPtr _current;
    std::shared_ptr<StrikeoutLabel> _previous;
    platform::ui::LabelPtr _discount;
};

} // namespace dravik
