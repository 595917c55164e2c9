/*
 * Makes one asynchronous request look like a blocking call by running a local event loop. The
 * reply's finished signal or a single-shot timer ends the loop, whichever comes first; the outcome
 * is then copied into a plain struct that outlives the reply.
 */
#include "support/StandinHttp.h"

#include "standin/Http.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QEventLoop>
#include <QUrl>

QByteArray StandinHttpReply::header(const QByteArray& name) const
{
    return standin::headerValue(headers, name);
}

StandinHttpReply standinHttp(const QByteArray& method, const QString& url, const QByteArray& body,
                             const QByteArray& contentType, const QList<QPair<QByteArray, QByteArray>>& headers,
                             int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // The request body is read from this buffer while the loop runs, so it must stay open until
    // the reply is done.
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QNetworkReply* reply = manager.sendCustomRequest(request, method, &buffer);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished will not signal again, and the loop would then sit until
    // the timer fires.
    if (!reply->isFinished())
        loop.exec();

    StandinHttpReply result;
    result.timedOut = timedOut;
    if (timedOut)
        reply->abort();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs())
        result.headers.append({pair.first, pair.second});
    // For example, a refused connection is code 1 and sets failed, while a 404 is code 203 and
    // leaves failed false with status 404.
    result.error = reply->error();
    // Codes below 100 are the transport's own failures; the others are statuses and contents.
    result.failed = timedOut || (reply->error() > QNetworkReply::NoError && reply->error() < 100);
    delete reply;
    return result;
}
