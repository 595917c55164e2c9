#pragma once

#include "dravik/model/vo/LinkNavigationVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetVO.h"

#include <QJsonArray>

namespace dravik {

// A special offer: pictures that all follow one link. A collection link always opens the offer's
// own collection.
class HomePageWidgetSpecialOfferVO : public HomePageWidgetVO {
public:
    explicit HomePageWidgetSpecialOfferVO(const QJsonObject& widget);

    const QString& collection_id() const { return _collectionId; }
    double discount() const { return _discount; }
    const QJsonArray& pictures() const { return _pictures; }
    const LinkNavigationVOPtr& navigation() const { return _navigation; }

private:
    QString _collectionId;
    double _discount;
    QJsonArray _pictures;
    LinkNavigationVOPtr _navigation;
};

} // namespace dravik
