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
    static constexpr double LINE_INSET = 4;

    Price();

    void setItem(const ItemVOPtr& itemVO);
    void clear();
    // The height the price lines take from the overlay's bottom edge: the current price and the
    // discount above it, counted also when hidden, so every tile keeps its picture in one place.
    double linesHeight();

    const platform::ui::LabelPtr& currentPrice() const { return _current; }
    const std::shared_ptr<StrikeoutLabel>& previousPrice() const { return _previous; }
    const platform::ui::LabelPtr& discount() const { return _discount; }

private:
    platform::ui::LabelPtr _current;
    std::shared_ptr<StrikeoutLabel> _previous;
    platform::ui::LabelPtr _discount;
};

} // namespace dravik
