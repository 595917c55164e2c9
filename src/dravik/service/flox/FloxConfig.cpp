/*
 * Reads and writes the remote configuration through a table that pairs each JSON key with a
 * FloxConfig text member. fields and readFields both walk that table, and handle the list of
 * cities separately because it is an array.
 */
#include "dravik/service/flox/FloxConfig.h"

#include "dravik/util/JsonConvert.h"

#include <QJsonArray>

namespace dravik {

namespace {

struct TextField {
    const char* name;
    QString FloxConfig::*field;
};

// A new text field needs a row here as well as its member in the header; without the row it is
// neither read nor written.
const TextField TextFields[] = {
    { "call_to_buy_number", &FloxConfig::call_to_buy_number },
    { "about_text_title", &FloxConfig::about_text_title },
    { "about_text_content", &FloxConfig::about_text_content },
    { "android_min_version_to_update", &FloxConfig::android_min_version_to_update },
    { "android_min_version_to_force_update", &FloxConfig::android_min_version_to_force_update },
    { "ios_min_version_to_update", &FloxConfig::ios_min_version_to_update },
    { "ios_min_version_to_force_update", &FloxConfig::ios_min_version_to_force_update },
    { "percentage_to_show_pop_up", &FloxConfig::percentage_to_show_pop_up },
    { "release_base_url", &FloxConfig::release_base_url },
    { "debug_base_url", &FloxConfig::debug_base_url },
};

const QString CitiesKey = QStringLiteral("item_order_cities");

} // namespace

QJsonObject FloxConfig::fields() const
{
    QJsonObject json;
    for (const TextField& f : TextFields) {
        // Null is left out but an empty text is written, which keeps absent and empty apart.
        if (!(this->*f.field).isNull())
            json.insert(QLatin1String(f.name), this->*f.field);
    }
    json.insert(CitiesKey, QJsonArray::fromStringList(item_order_cities));
    return json;
}

void FloxConfig::readFields(const QJsonObject& json)
{
    for (const TextField& f : TextFields)
        this->*f.field = JsonConvert::toText(json.value(QLatin1String(f.name)));
    // Cleared first, so reading a record again replaces the cities instead of appending them
    // twice.
    item_order_cities.clear();
    for (const QJsonValue city : json.value(CitiesKey).toArray()) {
        const QString text = JsonConvert::toText(city);
        if (!text.isNull())
            item_order_cities.append(text);
    }
}

} // namespace dravik
