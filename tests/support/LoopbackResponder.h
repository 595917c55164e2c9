#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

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
    };

    struct Reply {
        Behaviour behaviour = Behaviour::Answer;
        int status = 200;
        QByteArray body;
        int intervalMs = 2000; // Trickle
    };

    LoopbackResponder();

    quint16 port() const { return _server.serverPort(); }
    QString url(const QString& target) const;

    // The reply for every target that starts with prefix (the longest prefix wins).
    void setReply(const QByteArray& prefix, Reply reply) { _replies.insert(prefix, std::move(reply)); }

    const QList<Request>& requests() const { return _requests; }

private:
    void onConnection();
    void onData(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);

    QTcpServer _server;
    QHash<QByteArray, Reply> _replies;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<Request> _requests;
};
