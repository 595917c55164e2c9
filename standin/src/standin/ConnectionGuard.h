#pragma once

#include "standin/Http.h"

#include <QHostAddress>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <list>

namespace standin {

// The limits every connection is held to.
struct ConnectionLimits {
    qsizetype maxHeadBytes = 64 * 1024;
    qsizetype maxBodyBytes = 1024 * 1024;
    int requestTimeoutMs = 10000; // from a request's first byte to its last
    int drainTimeoutMs = 10000;   // for reading a refused body to its end
    int idleTimeoutMs = 15000;    // a kept-alive connection with nothing to do is closed then
    // Past this many connections from one address an idle one is closed for a new one (one
    // never used first, then the one idle longest, if for 5 s at least); else the new one.
    int maxConnectionsPerAddress = 1000;
    // Requests read ahead of their answers; reading waits while this many are unanswered.
    int maxPipelined = 16;
};

// A request refused from its head alone; its body, if any, is never kept.
struct RefusedRequest {
    QByteArray method;
    QByteArray target;
    HeaderPairs headers;
    int status = 0;
};

// One whole request as it came off a connection.
struct IncomingRequest {
    QByteArray method;
    QByteArray target;
    HeaderPairs headers;
    QByteArray body;
};

class HttpConnection;

// Where the answer to one request goes, now or later; answers go out in the order the requests
// came, and one for a connection already gone is dropped.
class AnswerSlot {
public:
    AnswerSlot() = default;
    AnswerSlot(HttpConnection* connection, quint64 id);

    bool connected() const;
    // Whether the connection closes after this answer (the request asked for it).
    bool closes() const;
    // The bytes of the whole answer; close: the connection closes once they are written.
    void answer(const QByteArray& bytes, bool close) const;

private:
    QPointer<HttpConnection> _connection;
    quint64 _id = 0;
};

// A small HTTP/1.1 server of its own on every connection, so that nothing a client sends can
// grow without bound: each request is framed once, from its head and its Content-Length, and
// handed on whole; pipelined requests are answered in order; a head or body over the limits is
// answered with 431 or 413 and the connection closed (a body is read to its end and thrown away,
// so the client sees the answer); a request that has not arrived whole in time is cut off; an
// idle kept-alive connection is closed after a while and "Connection: close" is honoured.
class GuardedTcpServer : public QTcpServer {
public:
    using RefusalHandler = std::function<void(const RefusedRequest&)>;
    using RequestHandler = std::function<void(const IncomingRequest&, const AnswerSlot&)>;

    GuardedTcpServer(ConnectionLimits limits, RequestHandler onRequest, RefusalHandler onRefused,
                     QObject* parent = nullptr);
    ~GuardedTcpServer() override;

    int connectionCount() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class HttpConnection;
    void forget(HttpConnection* connection);

    ConnectionLimits _limits;
    RequestHandler _onRequest;
    RefusalHandler _onRefused;
    QHash<QHostAddress, std::list<HttpConnection*>> _byAddress;
    QTimer _trim;
};

// The answer's bytes: status line, headers, a Content-Length and the body (none for HEAD).
QByteArray answerBytes(int status, const HeaderPairs& headers, const QByteArray& body, bool close, bool head);

} // namespace standin
