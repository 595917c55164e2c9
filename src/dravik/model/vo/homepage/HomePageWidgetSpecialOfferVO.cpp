/*
 * Reads a special offer's fields and parses its link into a navigation record.
 */
#include "dravik/model/vo/homepage/HomePageWidgetSpecialOfferVO.h"

#include "dravik/util/JsonConvert.h"

namespace dravik {

HomePageWidgetSpecialOfferVO::HomePageWidgetSpecialOfferVO(const QJsonObject& widget)
    : HomePageWidgetVO(widget)
    , _collectionId(JsonConvert::toText(widget.value(QLatin1StringView("collection_id"))))
    , _discount(JsonConvert::toDouble(widget.value(QLatin1StringView("discount"))))
    , _pictures(widget.value(QLatin1StringView("content")).toArray())
    , _navigation(std::make_shared<LinkNavigationVO>())
{
    _navigation->parseString(JsonConvert::toText(widget.value(QLatin1StringView("link"))));
    // parseString falls back to the collection kind when no known prefix matches, so an empty link
    // text also leads to the offer's collection id.
    if (_navigation->navigationType == LinkNavigationVO::NAVIGATION_COLLECTION)
        _navigation->navigationTarget = _collectionId;
}

} // namespace dravik
