#include "dravik/model/vo/PushNotificationVO.h"

#include "dravik/util/JsonConvert.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace dravik {

namespace {

// An id as text; an object or an array, which counts as given, keeps its JSON text.
QString idText(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return JsonConvert::toText(value);
}

} // namespace

PushNotificationVO::PushNotificationVO(const QJsonObject& customPayload, const QString& title,
    const QString& alertText)
    : data(customPayload)
{
    // Empty texts and 0 count as absent.
    const QJsonValue category = customPayload.value(QLatin1StringView("CATEGORY_ID"));
    if (JsonConvert::toFlag(category)) {
        categoryID = idText(category);
        type = PUSH_TYPE_CATEGORY;
    }
    const QJsonValue item = customPayload.value(QLatin1StringView("ITEM_ID"));
    if (JsonConvert::toFlag(item)) {
        itemID = idText(item);
        type = PUSH_TYPE_ITEM;
    }
    if (JsonConvert::toFlag(customPayload.value(QLatin1StringView("SHOW_ALERT")))) {
        type = PUSH_TYPE_ALERT;
        _isShowAlert = true;
    }
    this->title = title;
    message = alertText;
}

} // namespace dravik
