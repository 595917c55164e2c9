/*
 * Reads the widget's "content" into category records once the base has taken the shared fields.
 */
#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"

namespace dravik {

HomePageWidgetCategoriesVO::HomePageWidgetCategoriesVO(const QJsonObject& widget)
    : HomePageWidgetVO(widget)
    , categories(CategoryVO::listWithAllItems(widget.value(QLatin1StringView("content"))))
{
}

} // namespace dravik
