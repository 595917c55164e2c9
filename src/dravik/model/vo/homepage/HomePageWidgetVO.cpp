/*
 * Takes the type and title as text and keeps the whole source object beside them for widgetData().
 */
#include "dravik/model/vo/homepage/HomePageWidgetVO.h"

#include "dravik/util/JsonConvert.h"

namespace dravik {

HomePageWidgetVO::HomePageWidgetVO(const QJsonObject& widget)
    : _type(JsonConvert::toText(widget.value(QLatin1StringView("type"))))
    , _label(JsonConvert::toText(widget.value(QLatin1StringView("label"))))
    , _widgetData(widget)
{
}

} // namespace dravik
