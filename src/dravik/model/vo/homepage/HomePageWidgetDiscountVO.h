#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetVO.h"

namespace dravik {

// Discounted items under one discount percentage (not-a-number when the widget gives none).
class HomePageWidgetDiscountVO : public HomePageWidgetVO {
public:
    explicit HomePageWidgetDiscountVO(const QJsonObject& widget);

    double discount() const { return _discount; }
    const ItemVOListPtr& items() const { return _items; }

private:
    double _discount;
    ItemVOListPtr _items;
};

} // namespace dravik
