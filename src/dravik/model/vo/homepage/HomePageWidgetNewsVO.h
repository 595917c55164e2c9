/*
 * Declares the home page widget that pairs news content with a parsed link.
 */
#pragma once

#include "dravik/model/vo/LinkNavigationVO.h"
#include "dravik/model/vo/NewsVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetVO.h"

#include <QJsonArray>

namespace dravik {

class HomePageWidgetNewsVO : public HomePageWidgetVO {
public:
    explicit HomePageWidgetNewsVO(const QJsonObject& widget);

    const NewsVOPtr& newsVO() const { return _newsVO; }
    // Refers into the shared news record, so a change made through newsVO() shows here too.
    const QJsonArray& pictures() const { return _newsVO->images; }
    const LinkNavigationVOPtr& navigation() const { return _navigation; }

private:
    NewsVOPtr _newsVO;
    LinkNavigationVOPtr _navigation;
};

} // namespace dravik
