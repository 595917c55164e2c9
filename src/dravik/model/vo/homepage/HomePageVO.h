#pragma once

#include "dravik/model/vo/homepage/HomePageWidgetVO.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <memory>

namespace dravik {

// The home page: one widget record per element of the reply, in reply order. A widget of a type
// this version does not know is logged and left out, so the others still show.
class HomePageVO {
public:
    static inline const QString UNKNOWN_WIDGET_LOG = QStringLiteral("home_page_unknown_widget");

    explicit HomePageVO(const QJsonArray& reply);

    // A reply that is not a JSON array cannot be read: these give null and, when asked, the reason.
    static std::shared_ptr<HomePageVO> fromJson(const QJsonValue& reply, QString* error = nullptr);
    static std::shared_ptr<HomePageVO> fromReply(const QByteArray& body, QString* error = nullptr);

    const QList<HomePageWidgetVOPtr>& widgets() const { return _widgets; }
    // The first widget of that type, or null.
    HomePageWidgetVOPtr getWidgetData(const QString& type) const;

private:
    QList<HomePageWidgetVOPtr> _widgets;
};

using HomePageVOPtr = std::shared_ptr<HomePageVO>;

} // namespace dravik
