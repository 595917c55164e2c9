/*
 * Converts the player's own fields to and from JSON. The password is in neither direction, so a
 * change here must not add it.
 */
#include "dravik/service/flox/ParvelUserVO.h"

#include "dravik/util/JsonConvert.h"

namespace dravik {

namespace {

// Omits the key for a null text, while an empty text is still written.
void insertText(QJsonObject& json, const QString& key, const QString& value)
{
    if (!value.isNull())
        json.insert(key, value);
}

} // namespace

QJsonObject ParvelUserVO::fields() const
{
    QJsonObject json;
    insertText(json, QStringLiteral("email"), email);
    insertText(json, QStringLiteral("name"), name);
    insertText(json, QStringLiteral("facebookId"), facebookId);
    // Written even when false, since a bool has no absent state.
    json.insert(QStringLiteral("acceptsPromotions"), acceptsPromotions);
    return json;
}

void ParvelUserVO::readFields(const QJsonObject& json)
{
    email = JsonConvert::toText(json.value(QStringLiteral("email")));
    name = JsonConvert::toText(json.value(QStringLiteral("name")));
    facebookId = JsonConvert::toText(json.value(QStringLiteral("facebookId")));
    acceptsPromotions = JsonConvert::toFlag(json.value(QStringLiteral("acceptsPromotions")));
}

} // namespace dravik
