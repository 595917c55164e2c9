#include "dravik/model/vo/PushNotificationVO.h"

#include "dravik/util/JsonConvert.h"

namespace dravik {

PushNotificationVO::PushNotificationVO(const QJsonObject& customPayload, const QString& title,
    const QString& alertText)
    : data(customPayload)
{
    // Empty texts and 0 count as absent.
    const QJsonValue category = customPayload.value(QLatin1StringView("CATEGORY_ID"));
    if (JsonConvert::toFlag(category)) {
        categoryID = JsonConvert::toText(category);
        type = PUSH_TYPE_CATEGORY;
    }
    const QJsonValue item = customPayload.value(QLatin1StringView("ITEM_ID"));
    if (JsonConvert::toFlag(item)) {
        itemID = JsonConvert::toText(item);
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
