/*
 * Reads the discount as a number and "content" as an item list, after the base has taken the
 * shared fields.
 */
#include "dravik/model/vo/homepage/HomePageWidgetDiscountVO.h"

#include "dravik/util/JsonConvert.h"

namespace dravik {

HomePageWidgetDiscountVO::HomePageWidgetDiscountVO(const QJsonObject& widget)
    : HomePageWidgetVO(widget)
    , _discount(JsonConvert::toDouble(widget.value(QLatin1StringView("discount"))))
    , _items(ItemVO::listFromJson(widget.value(QLatin1StringView("content"))))
{
}

} // namespace dravik
