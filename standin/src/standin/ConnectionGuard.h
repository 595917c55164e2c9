#pragma once

#include "standin/Http.h"

#include <QTcpServer>

#include <functional>

class QAbstractHttpServer;

namespace standin {

// The limits a connection is held to before its bytes reach the HTTP server.
struct ConnectionLimits {
    qsizetype maxHeadBytes = 64 * 1024; // below the HTTP parser's own limit, on which it stops
                                        // reading the connection without closing it
    qsizetype maxBodyBytes = 1024 * 1024;
    int requestTimeoutMs = 10000; // from a request's first byte to its last
    int drainTimeoutMs = 10000;   // for reading a refused body to its end
};

// A request refused from its head alone; its body, if any, is never kept.
struct RefusedRequest {
    QByteArray method;
    QByteArray target;
    HeaderPairs headers;
    int status = 0;
};

// Listens for the HTTP server and reads along on every connection, ahead of it, so that what the
// HTTP server cannot bound is bounded here: a head or body over the limits is answered with
// 431 or 413 and the connection closed (a body is read to its end and thrown away, so the client
// sees the answer); a request that has not arrived whole within the time-out is cut off; and a
// connection the HTTP server gave up on after a parse error is closed instead of left open.
class GuardedTcpServer : public QTcpServer {
public:
    using RefusalHandler = std::function<void(const RefusedRequest&)>;

    GuardedTcpServer(ConnectionLimits limits, RefusalHandler onRefused, QObject* parent = nullptr);

    // The server whose reading a refused connection is taken away from.
    void setHttpServer(QAbstractHttpServer* server) { _httpServer = server; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    ConnectionLimits _limits;
    RefusalHandler _onRefused;
    QAbstractHttpServer* _httpServer = nullptr;
};

} // namespace standin
