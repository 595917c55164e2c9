/*
 * Plays the server side of HTTP over plain sockets, driven by the event loop. Bytes that arrive
 * are gathered in one buffer for each socket until a whole request is there; it is then recorded
 * and answered according to the reply with the longest matching prefix. Some replies go out in one
 * write, while others continue from timer ticks or as the socket drains, so the event loop must
 * keep running for them.
 */
#include "support/LoopbackResponder.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

// The first match wins. A missing header and one with an empty value both give an empty result;
// hasHeader() tells them apart.
QByteArray LoopbackResponder::Request::header(const QByteArray& name) const
{
    for (const auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

bool LoopbackResponder::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

LoopbackResponder::LoopbackResponder()
{
    // Port 0 lets the system pick a free port, which url() then puts into the address.
    _server.listen(QHostAddress::LocalHost, 0);
    connect(&_server, &QTcpServer::newConnection, this, &LoopbackResponder::onConnection);
}

QString LoopbackResponder::url(const QString& target) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(target);
}

void LoopbackResponder::onConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The key is a bare pointer: a later socket at the same address would otherwise
            // inherit leftover bytes. The socket is still emitting here, hence the deferred
            // delete.
            _buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackResponder::onData(QTcpSocket* socket)
{
    QByteArray& buffer = _buffers[socket];
    buffer += socket->readAll();
    // One read may bring part of a request or several at once; an unfinished one stays in the
    // buffer for the next read.
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        Request request;
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        request.method = start.value(0);
        request.target = start.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            request.headers.append({ name, value });
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // With the head ending at 100 and a Content-Length of 20, 124 bytes are needed. Until then
        // nothing is removed, and the head is parsed afresh on the next read. Without that header
        // the body counts as empty.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        // Recorded before answering, so held and dropped requests are listed too.
        _requests.append(request);
        answer(socket, request);
    }
}

void LoopbackResponder::answer(QTcpSocket* socket, const Request& request)
{
    Reply reply;
    // Starting at -1 lets an empty prefix match as a catch-all. For "/a/b?x=1", "/a" scores 2 and
    // "/a/b" scores 4 and wins, whatever the hash order. With no match the default Reply stands:
    // status 200 and an empty body.
    qsizetype best = -1;
    for (auto it = _replies.cbegin(); it != _replies.cend(); ++it) {
        if (request.target.startsWith(it.key()) && it.key().size() > best) {
            best = it.key().size();
            reply = it.value();
        }
    }
    switch (reply.behaviour) {
    case Behaviour::Hold:
        return;
    case Behaviour::Drop:
        socket->disconnectFromHost();
        return;
    case Behaviour::Trickle: {
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\nContent-Type: application/json\r\n"
                      "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n");
        // The timer belongs to the socket, so it stops when the client goes.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        // The first byte leaves after one interval: 3 bytes at 2000 ms go out at about 2, 4 and 6
        // seconds. The connection stays open afterwards.
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = reply.body] {
            if (*sent >= body.size()) {
                timer->stop();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(reply.intervalMs);
        return;
    }
    case Behaviour::EndlessChunked: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Chunk sizes are hexadecimal, so 10000 announces the 65536 spaces; with its framing a
        // chunk takes 7 + 65536 + 2 = 65545 bytes.
        const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, ' ') + "\r\n";
        stream(socket, [chunk] { return chunk; }, reply.limitBytes);
        return;
    }
    case Behaviour::EndlessUnframed: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
        const QByteArray piece(0x10000, ' ');
        stream(socket, [piece] { return piece; }, reply.limitBytes);
        return;
    }
    case Behaviour::HeaderFlood: {
        socket->write("HTTP/1.1 200 OK\r\n");
        // Shared between calls so the numbering runs on: 0 to 511, then from 512. No blank line is
        // sent to end the head.
        auto line = std::make_shared<int>(0);
        stream(socket, [line] {
            QByteArray lines;
            for (int i = 0; i < 512; ++i)
                lines += "X-Flood-" + QByteArray::number((*line)++) + ": " + QByteArray(100, 'f') + "\r\n";
            return lines;
        }, reply.limitBytes);
        return;
    }
    case Behaviour::Answer:
    case Behaviour::Partial: {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
        head += "Content-Type: application/json\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
        // Half is rounded down: of 5 bytes 2 are sent, while Content-Length still says 5.
        const QByteArray body
            = reply.behaviour == Behaviour::Partial ? reply.body.left(reply.body.size() / 2) : reply.body;
        socket->write(head + body);
        if (reply.behaviour == Behaviour::Partial) {
            socket->flush();
            socket->disconnectFromHost();
        }
        return;
    }
    }
}

void LoopbackResponder::stream(QTcpSocket* socket, std::function<QByteArray()> piece, qint64 limit)
{
    auto sent = std::make_shared<qint64>(0);
    const auto more = [socket, sent, total = _streamed, piece = std::move(piece), limit] {
        // Stops queueing at 1 MiB unsent, so a slow client does not make memory grow; bytesWritten
        // resumes it. Pieces are sent whole, so the total can pass the limit by less than one
        // piece.
        while (*sent < limit && socket->bytesToWrite() < 1024 * 1024) {
            const QByteArray bytes = piece();
            *sent += bytes.size();
            *total += bytes.size();
            socket->write(bytes);
        }
        if (*sent >= limit)
            socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}
