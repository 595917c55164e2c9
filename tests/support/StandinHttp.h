#pragma once

// A blocking HTTP call for tests of the stand-in itself: it pumps the event loop until the reply
// ends or the time is up. Redirects are not followed, so a test sees each 302.
//   StandinHttpReply r = standinHttp("GET", standin.restBaseUrl() + "brands?v=2");
//   r.status, r.body, r.header("Content-Type"), r.json(), r.failed (transport failure)
#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>

struct StandinHttpReply {
    int status = 0; // 0 when no HTTP status arrived
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    bool failed = false;   // a transport failure (refused, dropped, timed out), not an HTTP status
    bool timedOut = false;

    QByteArray header(const QByteArray& name) const;
    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

// `url` is taken as already percent-encoded. `contentType` empty sends no Content-Type header.
StandinHttpReply standinHttp(const QByteArray& method, const QString& url, const QByteArray& body = {},
                             const QByteArray& contentType = {},
                             const QList<QPair<QByteArray, QByteArray>>& headers = {}, int timeoutMs = 5000);
