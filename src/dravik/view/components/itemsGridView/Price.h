#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"

namespace dravik {

class StrikeoutLabel;

// A grid tile's price lines over the lower part of its picture: the final price, the struck-out
// list price beside it and the discount above it.
class Price : public platform::ui::LayoutGroup {
public:
    static inline const QString PRICE_CONTAINER = QStringLiteral("PRICE_CONTAINER");

    Price();

    void setItem(const ItemVOPtr& itemVO);
    void clear();

    const platform::ui::LabelPtr& currentPrice() const { return _current; }
    const std::shared_ptr<StrikeoutLabel>& previousPrice() const { return _previous; }
    const platform::ui::LabelPtr& discount() const { return _discount; }

private:
    platform::ui::LabelPtr _current;
    std::shared_ptr<StrikeoutLabel> _previous;
    platform::ui::LabelPtr _discount;
};

} // namespace dravik
