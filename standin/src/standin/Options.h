#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

// Settings of one stand-in server. The app id, client key and Facebook token secret are the
// stand-in's own test values; the program takes others from its command line.
struct StandinOptions {
    quint16 port = 0;     // 0 picks a free port
    QString databasePath; // empty: a fresh temporary database
    QString logPath;      // empty: the request log stays in memory
    QString appId = QStringLiteral("PARVELSTANDIN001");
    QString clientKey = QStringLiteral("STANDINCLIENTKEY");
    QByteArray facebookSecret = QByteArrayLiteral("parvel-standin-facebook-secret");
    int slowReplyMs = 5000; // how long the sample data's slow replies wait
};

} // namespace standin
