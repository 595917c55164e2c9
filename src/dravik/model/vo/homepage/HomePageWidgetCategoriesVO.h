#pragma once

#include "dravik/model/vo/CategoryVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetVO.h"

namespace dravik {

// The category tiles: "All items" first, then the categories of "content".
class HomePageWidgetCategoriesVO : public HomePageWidgetVO {
public:
    explicit HomePageWidgetCategoriesVO(const QJsonObject& widget);

    CategoryVOListPtr categories;
};

} // namespace dravik
