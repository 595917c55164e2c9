#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

// Settings of one stand-in server. The app id and client key default to the placeholders the
// app has built in, the Facebook token secret to the one the Facebook test double shares; the
// program takes others from its command line.
struct StandinOptions {
    quint16 port = 0;     // 0 picks a free port
    QString databasePath; // empty: a fresh temporary database
    QString logPath;      // empty: the request log stays in memory
    QString appId = QStringLiteral("PvAppId000000001");
    QString clientKey = QStringLiteral("PvAppKey00000001");
    QByteArray facebookSecret = QByteArrayLiteral("parvel-standin-facebook-secret");
    int slowReplyMs = 5000; // how long the sample data's slow replies wait
};

} // namespace standin
