#pragma once

#include "dravik/model/vo/CategoryVO.h"
#include "dravik/model/vo/ItemVO.h"

#include <QJsonObject>
#include <QString>

#include <memory>

namespace dravik {

// A received push notification and what it asks for. The payload keys decide the type, with the
// precedence alert over item over category over default; the ids are kept whatever the type.
class PushNotificationVO {
public:
    static inline const QString PUSH_TYPE_DEFAULT = QStringLiteral("PUSH_TYPE_DEFAULT");
    static inline const QString PUSH_TYPE_CATEGORY = QStringLiteral("PUSH_TYPE_CATEGORY");
    static inline const QString PUSH_TYPE_ITEM = QStringLiteral("PUSH_TYPE_ITEM");
    static inline const QString PUSH_TYPE_ALERT = QStringLiteral("PUSH_TYPE_ALERT");

    PushNotificationVO() = default;
    // From the notification's custom payload (empty when it had none), its title and its alert text.
    PushNotificationVO(const QJsonObject& customPayload, const QString& title, const QString& alertText);

    bool isShowAlert() const { return _isShowAlert; }

    QString type = PUSH_TYPE_DEFAULT;
    QString title;
    QString message;
    QString categoryID;
    QString itemID;
    QJsonObject data;
    ItemVOPtr itemVO;
    CategoryVOPtr categoryVO;

private:
    bool _isShowAlert = false;
};

using PushNotificationVOPtr = std::shared_ptr<PushNotificationVO>;

} // namespace dravik
