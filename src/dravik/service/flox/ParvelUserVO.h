#pragma once

#include "platform/backend/Player.h"

#include <QString>

#include <memory>

namespace dravik {

// The player, guest or signed in. E-mail, name, Facebook id and the promotions flag travel with
// the record; the password stays on the device as the player's secret and is never saved.
class ParvelUserVO : public platform::backend::Player {
public:
    // Null for a new guest; an empty text counts as present.
    QString email;
    QString name;
    QString facebookId;
    bool acceptsPromotions = false;

    const QString& password() const { return secret(); }
    void setPassword(const QString& password) { setSecret(password); }

protected:
    QJsonObject fields() const override;
    void readFields(const QJsonObject& json) override;
};

using ParvelUserVOPtr = std::shared_ptr<ParvelUserVO>;

} // namespace dravik
