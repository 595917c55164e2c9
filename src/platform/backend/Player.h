#pragma once

#include "platform/backend/Record.h"

namespace platform::backend {

// A player of the backend, guest or logged in. Besides its record it may hold one local secret
// (a password): the client keeps that in the device's protected store and never puts it in a
// record, a request other than the login, or a log line.
class Player : public Record {
public:
    static inline const QString GUEST = QStringLiteral("guest");
    static inline const QString RECORD_CLASS = QStringLiteral("Player");

    QString recordClass() const override { return RECORD_CLASS; }

    // "guest" for a player that has not logged in.
    const QString& authType() const { return _authType; }
    void setAuthType(const QString& authType) { _authType = authType; }
    bool isGuest() const { return _authType == GUEST; }

    const QString& secret() const { return _secret; }
    void setSecret(const QString& secret) { _secret = secret; }

    // The custom fields as they travel, without id, access rights, authentication type or secret.
    QJsonObject customFields() const { return fields(); }
    void setCustomFields(const QJsonObject& json) { readFields(json); }

private:
    QString _authType = GUEST;
    QString _secret;
};

using PlayerPtr = std::shared_ptr<Player>;

} // namespace platform::backend
