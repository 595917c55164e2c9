#pragma once

#include "platform/backend/Record.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace dravik {

// The remote configuration, record "flox_config"; only ever read. A text field the record lacks
// is a null QString; an empty one is present.
class FloxConfig : public platform::backend::Record {
public:
    static inline const QString RECORD_ID = QStringLiteral("flox_config");

    QString recordClass() const override { return QStringLiteral("FloxConfig"); }

    QString call_to_buy_number;
    QString about_text_title;
    QString about_text_content;
    QString android_min_version_to_update;
    QString android_min_version_to_force_update;
    QString ios_min_version_to_update;
    QString ios_min_version_to_force_update;
    QString percentage_to_show_pop_up;
    QString release_base_url;
    QString debug_base_url;
    QStringList item_order_cities;

protected:
    QJsonObject fields() const override;
    void readFields(const QJsonObject& json) override;
};

using FloxConfigPtr = std::shared_ptr<FloxConfig>;

} // namespace dravik
