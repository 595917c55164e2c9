#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetVO.h"

namespace dravik {

// A row of items. A missing or malformed "content" gives an empty row.
class HomePageWidgetItemsListVO : public HomePageWidgetVO {
public:
    explicit HomePageWidgetItemsListVO(const QJsonObject& widget);

    const ItemVOListPtr& items() const { return _items; }

private:
    ItemVOListPtr _items;
};

} // namespace dravik
