#include "standin/ConnectionGuard.h"

#include <QAbstractHttpServer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace standin {

namespace {

struct Head {
    QByteArray method;
    QByteArray target;
    HeaderPairs headers;
    qint64 contentLength = 0;
};

// Reads a request head far enough to know where the request ends. Returns 0 when it can be
// passed on, else the status to refuse it with.
int parseHead(const QByteArray& text, Head& head)
{
    QList<QByteArray> lines = text.split('\n');
    // Empty lines before a request line are allowed.
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    if (start.size() != 3 || start.at(0).isEmpty() || !start.at(2).startsWith("HTTP/1."))
        return 400;
    head.method = start.at(0);
    head.target = start.at(1);
    bool lengthSeen = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return 400;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        head.headers.append({name, value});
        if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
            return 411; // a body must announce its length, so its size is known before it comes
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            if (!ok || length < 0 || (lengthSeen && length != head.contentLength))
                return 400;
            head.contentLength = length;
            lengthSeen = true;
        }
    }
    return 0;
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    default: return "Refused";
    }
}

QString messageOf(int status, const ConnectionLimits& limits)
{
    switch (status) {
    case 411: return QStringLiteral("a body must come with a Content-Length");
    case 413: return QStringLiteral("the body is larger than %1 bytes").arg(limits.maxBodyBytes);
    case 431: return QStringLiteral("the request head is larger than %1 bytes").arg(limits.maxHeadBytes);
    default: return QStringLiteral("the request cannot be read");
    }
}

// Reads along on one connection; it lives as long as its socket.
class ConnectionWatch : public QObject {
public:
    ConnectionWatch(QTcpSocket* socket, const ConnectionLimits& limits, GuardedTcpServer::RefusalHandler onRefused,
                    QAbstractHttpServer* httpServer)
        : QObject(socket)
        , _socket(socket)
        , _limits(limits)
        , _onRefused(std::move(onRefused))
        , _httpServer(httpServer)
    {
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] { close(); });
        // Connected before the HTTP server connects its own, so this runs first on every read.
        _reading = connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
    }

private:
    enum class State { Idle, Head, Body, Draining, Done };

    void onReadyRead()
    {
        if (_state == State::Draining || _state == State::Done) {
            drain();
            return;
        }
        // Only looked at: the HTTP server reads the same bytes right after.
        scan(_socket->peek(_socket->bytesAvailable()));
        // A parse error makes the HTTP server drop every connection of the socket, ours too,
        // and leave the socket open; this closes it.
        QTimer::singleShot(0, this, [this] {
            if (!_reading && _state != State::Done)
                close();
        });
    }

    void scan(const QByteArray& data)
    {
        qsizetype at = 0;
        while (at < data.size() && _state != State::Draining && _state != State::Done) {
            if (_state == State::Idle) {
                _state = State::Head;
                _head.clear();
                _timer.start(_limits.requestTimeoutMs);
            }
            if (_state == State::Head) {
                const qsizetype before = _head.size();
                const qsizetype room = _limits.maxHeadBytes + 4 - before;
                _head += data.mid(at, room);
                const qsizetype end = _head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
                if (end < 0) {
                    at += std::min(room, data.size() - at);
                    if (_head.size() > _limits.maxHeadBytes)
                        refuse(431, {}, 0);
                    continue;
                }
                at += end + 4 - before;
                _head.truncate(end);
                Head head;
                if (const int status = parseHead(_head, head)) {
                    refuse(status, head, 0);
                    continue;
                }
                if (head.contentLength > _limits.maxBodyBytes) {
                    const qint64 bodyHere = std::min<qint64>(head.contentLength, data.size() - at);
                    refuse(413, head, head.contentLength - bodyHere);
                    continue;
                }
                _remaining = head.contentLength;
                _state = State::Body;
            }
            if (_state == State::Body) {
                const qint64 take = std::min<qint64>(_remaining, data.size() - at);
                at += take;
                _remaining -= take;
            }
            if (_state == State::Body && _remaining == 0) {
                _state = State::Idle;
                _timer.stop();
            }
        }
    }

    // Takes the connection away from the HTTP server, answers once the announced body has been
    // read and thrown away, and closes.
    void refuse(int status, const Head& head, qint64 bodyToDrain)
    {
        _status = status;
        _remaining = bodyToDrain;
        _state = State::Draining;
        _timer.start(_limits.drainTimeoutMs);
        if (_httpServer)
            disconnect(_socket, &QTcpSocket::readyRead, _httpServer, nullptr);
        // What the HTTP server has read of this request so far is let go.
        if (_socket->isTransactionStarted())
            _socket->commitTransaction();
        _socket->skip(_socket->bytesAvailable());
        if (_onRefused)
            _onRefused({head.method, head.target, head.headers, status});
        drain();
    }

    void drain()
    {
        // Thrown away as it comes, never held.
        if (_state == State::Done) {
            _socket->skip(_socket->bytesAvailable());
            return;
        }
        _remaining -= std::max<qint64>(_socket->skip(_socket->bytesAvailable()), 0);
        if (_remaining > 0)
            return;
        _state = State::Done;
        _timer.stop();
        const QByteArray body = QJsonDocument(QJsonObject{{"error", messageOf(_status, _limits)}, {"status", _status}})
                                    .toJson(QJsonDocument::Compact);
        _socket->write("HTTP/1.1 " + QByteArray::number(_status) + ' ' + reasonOf(_status)
                       + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                       + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        _socket->disconnectFromHost();
    }

    // A request that did not arrive whole in time, or a connection nobody reads any more.
    void close()
    {
        _state = State::Done;
        _timer.stop();
        _socket->abort();
        _socket->deleteLater();
    }

    QTcpSocket* _socket;
    ConnectionLimits _limits;
    GuardedTcpServer::RefusalHandler _onRefused;
    QPointer<QAbstractHttpServer> _httpServer;
    QMetaObject::Connection _reading;
    QTimer _timer;
    State _state = State::Idle;
    QByteArray _head;
    qint64 _remaining = 0;
    int _status = 0;
};

} // namespace

GuardedTcpServer::GuardedTcpServer(ConnectionLimits limits, RefusalHandler onRefused, QObject* parent)
    : QTcpServer(parent)
    , _limits(limits)
    , _onRefused(std::move(onRefused))
{
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new ConnectionWatch(socket, _limits, _onRefused, _httpServer);
    addPendingConnection(socket);
}

} // namespace standin
