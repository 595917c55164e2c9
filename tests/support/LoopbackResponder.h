#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that records every request exactly as it arrived and answers
// as a test tells it to, so the loader is seen from the wire.
class LoopbackResponder : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // the request target as sent, percent-encoding untouched
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    enum class Behaviour {
        Answer,  // status, body
        Hold,    // read the request, never answer
        Drop,    // close the connection without a reply
        Partial, // send the head and half the body, then close
        Trickle, // send the head, then one byte of the body every intervalMs
        // Hostile replies, each sent as fast as the client reads and cut off at limitBytes:
        EndlessChunked, // a chunked body that never ends
        EndlessUnframed, // a body with neither length nor chunks, ended only by closing
        HeaderFlood,    // a status line, then header lines that never end
    };

    struct Reply {
        Behaviour behaviour = Behaviour::Answer;
        int status = 200;
        QByteArray body;
        int intervalMs = 2000; // Trickle
        QList<std::pair<QByteArray, QByteArray>> headers; // sent after Content-Type (Answer)
        qint64 limitBytes = 256 * 1024 * 1024; // the endless kinds stop there
    };

    LoopbackResponder();

    quint16 port() const { return _server.serverPort(); }
    QString url(const QString& target) const;

    // The reply for every target that starts with prefix (the longest prefix wins).
    void setReply(const QByteArray& prefix, Reply reply) { _replies.insert(prefix, std::move(reply)); }

    const QList<Request>& requests() const { return _requests; }
    // What the endless kinds have sent so far, in all.
    qint64 streamedBytes() const { return *_streamed; }

private:
    void onConnection();
    void onData(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);
    // Writes piece after piece, as the socket drains, until limit bytes have gone.
    void stream(QTcpSocket* socket, std::function<QByteArray()> piece, qint64 limit);

    QTcpServer _server;
    QHash<QByteArray, Reply> _replies;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<Request> _requests;
    std::shared_ptr<qint64> _streamed = std::make_shared<qint64>(0);
};
