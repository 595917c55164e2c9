/*
 * Turns the home page reply into typed widget records. fromReply parses the bytes and hands the
 * result to fromJson, which accepts an array and passes it to the constructor; there makeWidget
 * picks the record class from each element's "type". An unreadable reply travels back as null with
 * an optional message, while an unknown widget costs a log entry and not the page.
 */
#include "dravik/model/vo/homepage/HomePageVO.h"

#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetDiscountVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetItemsListVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetNewsVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetSpecialOfferVO.h"
#include "dravik/util/JsonConvert.h"
#include "platform/logging/Log.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariantMap>

namespace dravik {

namespace {

HomePageWidgetVOPtr makeWidget(const QString& type, const QJsonObject& widget)
{
    if (type == HomePageWidgetVO::WIDGET_ITEMS_LIST)
        return std::make_shared<HomePageWidgetItemsListVO>(widget);
    if (type == HomePageWidgetVO::WIDGET_SPECIAL_OFFER)
        return std::make_shared<HomePageWidgetSpecialOfferVO>(widget);
    if (type == HomePageWidgetVO::WIDGET_CATEGORIES)
        return std::make_shared<HomePageWidgetCategoriesVO>(widget);
    if (type == HomePageWidgetVO::WIDGET_DISCOUNT)
        return std::make_shared<HomePageWidgetDiscountVO>(widget);
    if (type == HomePageWidgetVO::WIDGET_NEWS)
        return std::make_shared<HomePageWidgetNewsVO>(widget);
    // Null tells the constructor that the type is unknown; a new widget class needs a branch above
    // to reach the page.
    return {};
}

} // namespace

HomePageVO::HomePageVO(const QJsonArray& reply)
{
    _widgets.reserve(reply.size());
    for (const QJsonValue element : reply) {
        // Qt gives an empty object for an element that is not one, so a stray number in the array
        // does not stop the loop.
        const QJsonObject widget = element.toObject();
        const QString type = JsonConvert::toText(widget.value(QLatin1StringView("type")));
        if (HomePageWidgetVOPtr record = makeWidget(type, widget)) {
            _widgets.append(std::move(record));
            continue;
        }
        platform::logging::Log::getLogger().warn(UNKNOWN_WIDGET_LOG,
            { QVariantMap { { QStringLiteral("error"), QStringLiteral("Unknown widget type:") + type },
                { QStringLiteral("type"), type } } });
    }
}

std::shared_ptr<HomePageVO> HomePageVO::fromJson(const QJsonValue& reply, QString* error)
{
    if (!reply.isArray()) {
        if (error)
            *error = QStringLiteral("Home page reply is not an array");
        return {};
    }
    return std::make_shared<HomePageVO>(reply.toArray());
}

std::shared_ptr<HomePageVO> HomePageVO::fromReply(const QByteArray& body, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("Home page reply is not JSON: ") + parseError.errorString();
        return {};
    }
    // A body such as {} is valid JSON, so it passes the parse check; wrapped as an object value it
    // is refused by fromJson with the not-an-array message.
    return fromJson(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), error);
}

HomePageWidgetVOPtr HomePageVO::getWidgetData(const QString& type) const
{
    // The constructor appends no null records, so each can be read without a test.
    for (const HomePageWidgetVOPtr& widget : _widgets) {
        if (widget->type() == type)
            return widget;
    }
    return {};
}

} // namespace dravik
