/*
 * Gathers a news widget's title, text and pictures into one record and parses its link into
 * another.
 */
#include "dravik/model/vo/homepage/HomePageWidgetNewsVO.h"

#include "dravik/util/JsonConvert.h"

namespace dravik {

HomePageWidgetNewsVO::HomePageWidgetNewsVO(const QJsonObject& widget)
    : HomePageWidgetVO(widget)
    , _newsVO(std::make_shared<NewsVO>())
    , _navigation(std::make_shared<LinkNavigationVO>())
{
    _newsVO->images = widget.value(QLatin1StringView("content")).toArray();
    // The title is ready because the base is constructed before this body runs.
    _newsVO->title = label();
    _newsVO->text = JsonConvert::toText(widget.value(QLatin1StringView("text")));
    _navigation->parseString(JsonConvert::toText(widget.value(QLatin1StringView("link"))));
}

} // namespace dravik
