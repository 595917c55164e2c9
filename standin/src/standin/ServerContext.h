#pragma once

#include "standin/Options.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace standin {

class Database;

// What the parts of one server share: its database, its settings and its origin
// ("http://127.0.0.1:PORT"), known once it listens.
struct ServerContext {
    Database* db = nullptr;
    StandinOptions options;
    QString origin;

    // Stored JSON with the origin filled in for "{S}".
    QJsonValue storedJson(const QVariant& text) const;
    QByteArray withOrigin(QByteArray stored) const;
};

} // namespace standin
