/*
 * Fills the row from "content" through the item list reader, which keeps disabled items too.
 */
#include "dravik/model/vo/homepage/HomePageWidgetItemsListVO.h"

namespace dravik {

HomePageWidgetItemsListVO::HomePageWidgetItemsListVO(const QJsonObject& widget)
    : HomePageWidgetVO(widget)
    , _items(ItemVO::listFromJson(widget.value(QLatin1StringView("content"))))
{
}

} // namespace dravik
