/*
 * Converts a record to and from JSON, merging the id and access rights with the fields a subclass
 * supplies.
 */
#include "platform/backend/Record.h"

namespace platform::backend {

namespace {
const QString IdKey = QStringLiteral("id");
const QString AccessRightsKey = QStringLiteral("accessRights");
} // namespace

QJsonObject Record::toJson() const
{
    QJsonObject json = fields();
    if (!_id.isEmpty())
        json.insert(IdKey, _id);
    if (!_accessRights.isEmpty())
        json.insert(AccessRightsKey, _accessRights);
    return json;
}

void Record::fromJson(const QJsonObject& json)
{
    // A missing key reads as an empty string, replacing any earlier value.
    _id = json.value(IdKey).toString();
    _accessRights = json.value(AccessRightsKey).toString();
    readFields(json);
}

} // namespace platform::backend
