#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace standin {

// Settings of one stand-in server. The app id and client key default to the placeholders the
// app has built in; the secret key-login tokens are made with is drawn at random when the
// server starts without one (a test reads it from the server's options); the program takes
// others from its command line.
struct StandinOptions {
    quint16 port = 0;     // 0 picks a free port
    QString databasePath; // empty: a fresh temporary database
    QString logPath;      // empty: the request log stays in memory
    QString appId = QStringLiteral("PvAppId000000001");
    QString clientKey = QStringLiteral("PvAppKey00000001");
    QByteArray facebookSecret; // empty: a random one
    int slowReplyMs = 5000; // how long the sample data's slow replies wait
    // The test hooks under "/__admin" answer only when switched on.
    bool adminHooks = false;
    // From a request's first byte to its last; a connection that stops halfway is closed.
    int requestTimeoutMs = 10000;
    // A kept-alive connection with nothing to do is closed after this.
    int idleTimeoutMs = 15000;
    // Connections from one address; past it the longest idle one is closed for a new one.
    int maxConnectionsPerAddress = 1000;
    qint64 sessionLifetimeMs = qint64(30) * 24 * 60 * 60 * 1000;
    // Failed logins for one e-mail within a minute before the next ones get 429.
    int loginFailuresPerMinute = 10;
    // Password hashes for all addresses together within a minute, so that logins for ever new
    // addresses cannot keep the one thread hashing.
    int loginHashesPerMinute = 600;
    // The log file is moved to "<log>.1" when it grows past this.
    qint64 logFileMaxBytes = 64 * 1024 * 1024;
    // Milliseconds since the epoch; tests put in a clock they move themselves.
    std::function<qint64()> clock;

    qint64 nowMs() const;
};

} // namespace standin
