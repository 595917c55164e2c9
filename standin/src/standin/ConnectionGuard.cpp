#include "standin/ConnectionGuard.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <optional>

#include <sys/ioctl.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace standin {

namespace {

constexpr qint64 UsedIdleBeforeEvictionMs = 5000;

struct Head {
    QByteArray method;
    QByteArray target;
    QByteArray version;
    HeaderPairs headers;
    qint64 contentLength = 0;
};

// Reads a request head far enough to know where the request ends. Returns 0 when it can be
// passed on, else the status to refuse it with.
int parseHead(const QByteArray& text, Head& head)
{
    const QList<QByteArray> lines = text.split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    if (start.size() != 3 || start.at(0).isEmpty() || !start.at(1).startsWith('/')
        || (start.at(2) != "HTTP/1.1" && start.at(2) != "HTTP/1.0"))
        return 400;
    head.method = start.at(0);
    head.target = start.at(1);
    head.version = start.at(2);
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

bool hasToken(const QByteArray& value, const char* token)
{
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// HTTP/1.1 keeps the connection unless told to close; HTTP/1.0 only when asked to keep it.
bool asksToClose(const Head& head)
{
    const QByteArray connection = headerValue(head.headers, "Connection");
    if (head.version == "HTTP/1.0")
        return !hasToken(connection, "keep-alive");
    return hasToken(connection, "close");
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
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

} // namespace

QByteArray answerBytes(int status, const HeaderPairs& headers, const QByteArray& body, bool close, bool head)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (close)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (!head)
        out += body;
    return out;
}

// One client connection: frames its requests, hands each on whole and writes the answers back
// in order. It lives as long as its socket.
class HttpConnection : public QObject {
public:
    HttpConnection(QTcpSocket* socket, GuardedTcpServer& server)
        : QObject(&server)
        , _socket(socket)
        , _server(server)
        , _address(socket->peerAddress())
    {
        socket->setParent(this);
        // Qt reads no further ahead than this while requests wait for their answers.
        socket->setReadBufferSize(64 * 1024);
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] { close(); });
        connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { close(); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this] {
            if (_socket->state() != QAbstractSocket::ConnectedState)
                close();
        });
        _idleSince.start();
        waitIdle();
    }

    ~HttpConnection() override { _server.forget(this); }

    const QHostAddress& address() const { return _address; }
    // Nothing to answer and nothing read.
    bool isIdle() const
    {
        return _answers.empty() && _in.isEmpty() && _state == State::Head && _socket->bytesAvailable() == 0;
    }
    // Bytes the system holds that have not been read yet: a request on its way.
    bool hasUnread() const
    {
        int unread = 0;
        return ::ioctl(int(_socket->socketDescriptor()), FIONREAD, &unread) != 0 || unread > 0;
    }
    qint64 idleMs() const { return _idleSince.elapsed(); }
    // Whether a request ever came on it: a connection opened and never used goes first.
    bool used() const { return _lastId > 0; }
    bool isOpen() const { return _state != State::Closed; }
    bool closesAfter(quint64 id) const
    {
        for (const Answer& waiting : _answers)
            if (waiting.id == id)
                return waiting.close;
        return true;
    }

    void answer(quint64 id, const QByteArray& bytes, bool closeAfter)
    {
        for (Answer& waiting : _answers) {
            if (waiting.id == id && !waiting.bytes) {
                waiting.bytes = bytes;
                waiting.close = waiting.close || closeAfter;
                break;
            }
        }
        flush();
    }

    // Closes at once; nothing more is read or written.
    void close()
    {
        if (_state == State::Closed)
            return;
        _state = State::Closed;
        _timer.stop();
        _answers.clear();
        _socket->abort();
        deleteLater();
    }

private:
    enum class State { Head, Body, Draining, Closing, Closed };

    struct Answer {
        quint64 id = 0;
        std::optional<QByteArray> bytes;
        bool close = false;
    };

    const ConnectionLimits& limits() const { return _server._limits; }

    void onReadyRead()
    {
        if (_state == State::Draining) {
            drain();
            return;
        }
        if (_state == State::Closing || _state == State::Closed) {
            _socket->skip(_socket->bytesAvailable());
            return;
        }
        frame();
    }

    // Takes in what the socket holds and hands on every request that is whole, as long as
    // not too many wait for their answers.
    void frame()
    {
        // An answer written from inside a handler must not start framing the next request there.
        if (_framing)
            return;
        _framing = true;
        frameAll();
        _framing = false;
    }

    void frameAll()
    {
        while (_state == State::Head || _state == State::Body) {
            if (qsizetype(_answers.size()) >= limits().maxPipelined)
                return; // read on once answers have gone out
            const qint64 room = limits().maxHeadBytes + limits().maxBodyBytes - _in.size();
            if (_socket->bytesAvailable() > 0 && room > 0)
                _in += _socket->read(std::min(room, _socket->bytesAvailable()));
            if (_in.isEmpty())
                return;
            if (!_timer.isActive() || _waitingIdle) {
                _waitingIdle = false;
                _timer.start(limits().requestTimeoutMs);
            }
            if (_state == State::Head && !takeHead())
                return;
            if (_state == State::Body && !takeBody())
                return;
        }
    }

    bool takeHead()
    {
        // Empty lines before a request line are allowed.
        qsizetype skip = 0;
        while (skip < _in.size() && (_in.at(skip) == '\r' || _in.at(skip) == '\n'))
            ++skip;
        _in.remove(0, skip);
        const qsizetype end = _in.indexOf("\r\n\r\n");
        if (end < 0 || end > limits().maxHeadBytes) {
            if (end > limits().maxHeadBytes || _in.size() > limits().maxHeadBytes + 4)
                refuse(431, {}, 0);
            return false;
        }
        Head head;
        const int status = parseHead(_in.left(end), head);
        _in.remove(0, end + 4);
        if (status) {
            refuse(status, head, 0);
            return false;
        }
        if (head.contentLength > limits().maxBodyBytes) {
            const qint64 bodyHere = std::min<qint64>(head.contentLength, _in.size());
            refuse(413, head, head.contentLength - bodyHere);
            return false;
        }
        if (hasToken(headerValue(head.headers, "Expect"), "100-continue") && _in.size() < head.contentLength)
            _socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        _head = std::move(head);
        _state = State::Body;
        return true;
    }

    bool takeBody()
    {
        if (_in.size() < _head.contentLength)
            return false;
        IncomingRequest request{_head.method, _head.target, _head.headers, _in.left(_head.contentLength)};
        _in.remove(0, _head.contentLength);
        if (_in.isEmpty())
            _in = QByteArray(); // a large request's room is given back
        const bool closeAfter = asksToClose(_head);
        _head = {};
        _state = closeAfter ? State::Closing : State::Head;
        _timer.stop();
        const quint64 id = ++_lastId;
        _answers.push_back({id, std::nullopt, closeAfter});
        if (_server._onRequest)
            _server._onRequest(request, AnswerSlot(this, id));
        if (_state == State::Head && _in.isEmpty())
            waitIdle();
        return true;
    }

    void flush()
    {
        while (!_answers.empty() && _answers.front().bytes && _state != State::Closed) {
            const Answer answer = std::move(_answers.front());
            _answers.pop_front();
            _socket->write(*answer.bytes);
            if (answer.close) {
                _state = State::Closing;
                _answers.clear();
                _timer.start(limits().drainTimeoutMs);
                _socket->disconnectFromHost();
                return;
            }
        }
        if (_state == State::Head || _state == State::Body) {
            _idleSince.restart();
            frame();
            if (isIdle())
                waitIdle();
        }
    }

    void waitIdle()
    {
        _waitingIdle = true;
        _idleSince.restart();
        _timer.start(limits().idleTimeoutMs);
    }

    // Answers at once (after the answers still due), reads the announced body to its end and
    // throws it away, so that a client still sending sees the answer, then closes.
    void refuse(int status, const Head& head, qint64 bodyToDrain)
    {
        _remaining = bodyToDrain;
        _state = State::Draining;
        _in.clear();
        _timer.start(limits().drainTimeoutMs);
        if (_server._onRefused)
            _server._onRefused({head.method, head.target, head.headers, status});
        const QByteArray body = QJsonDocument(QJsonObject{{"error", messageOf(status, limits())}, {"status", status}})
                                    .toJson(QJsonDocument::Compact);
        _answers.push_back({++_lastId, answerBytes(status, {{"Content-Type", "application/json"}}, body, true, false), false});
        flush();
        drain();
    }

    void drain()
    {
        // Thrown away as it comes, never held.
        _remaining -= std::max<qint64>(_socket->skip(_socket->bytesAvailable()), 0);
        if (_remaining > 0 || _state != State::Draining)
            return;
        _state = State::Closing;
        if (_answers.empty()) {
            _socket->disconnectFromHost();
            return;
        }
        _answers.back().close = true;
    }

    QTcpSocket* _socket;
    GuardedTcpServer& _server;
    QHostAddress _address;
    QTimer _timer;
    bool _waitingIdle = false;
    bool _framing = false;
    QElapsedTimer _idleSince;
    State _state = State::Head;
    QByteArray _in;
    Head _head;
    std::deque<Answer> _answers;
    quint64 _lastId = 0;
    qint64 _remaining = 0;
};

AnswerSlot::AnswerSlot(HttpConnection* connection, quint64 id)
    : _connection(connection)
    , _id(id)
{
}

bool AnswerSlot::connected() const
{
    return _connection && _connection->isOpen();
}

bool AnswerSlot::closes() const
{
    return !connected() || _connection->closesAfter(_id);
}

void AnswerSlot::answer(const QByteArray& bytes, bool close) const
{
    if (connected())
        _connection->answer(_id, bytes, close);
}

GuardedTcpServer::GuardedTcpServer(ConnectionLimits limits, RequestHandler onRequest, RefusalHandler onRefused,
                                   QObject* parent)
    : QTcpServer(parent)
    , _limits(limits)
    , _onRequest(std::move(onRequest))
    , _onRefused(std::move(onRefused))
{
    setMaxPendingConnections(1024);
    // What closed connections held goes back to the system soon after, not at exit.
    _trim.setSingleShot(true);
    _trim.setInterval(2000);
    connect(&_trim, &QTimer::timeout, this, [] {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
    // Room for a burst of new clients while the one thread is busy.
    setListenBacklogSize(1024);
}

GuardedTcpServer::~GuardedTcpServer()
{
    QList<HttpConnection*> all;
    for (const std::list<HttpConnection*>& connections : std::as_const(_byAddress))
        for (HttpConnection* connection : connections)
            all.append(connection);
    _byAddress.clear();
    qDeleteAll(all);
}

int GuardedTcpServer::connectionCount() const
{
    int count = 0;
    for (const std::list<HttpConnection*>& connections : _byAddress)
        count += int(connections.size());
    return count;
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket();
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    std::list<HttpConnection*>& same = _byAddress[socket->peerAddress()];
    if (qsizetype(same.size()) >= _limits.maxConnectionsPerAddress) {
        // An idle one makes room: one never used first, then the one idle longest. When all are
        // busy the newcomer goes.
        const auto before = [](const HttpConnection* a, const HttpConnection* b) {
            return a->used() != b->used() ? !a->used() : a->idleMs() > b->idleMs();
        };
        HttpConnection* oldest = nullptr;
        for (HttpConnection* connection : same) {
            // A used one only once it has been quiet a while: its client may be sending now; and
            // none with a request the system holds unread.
            const bool evictable = !connection->used() || connection->idleMs() >= UsedIdleBeforeEvictionMs;
            if (connection->isOpen() && connection->isIdle() && evictable && (!oldest || before(connection, oldest))
                && !connection->hasUnread())
                oldest = connection;
        }
        if (!oldest) {
            socket->abort();
            delete socket;
            return;
        }
        forget(oldest);
        oldest->close();
    }
    same.push_back(new HttpConnection(socket, *this));
}

void GuardedTcpServer::forget(HttpConnection* connection)
{
    if (!_trim.isActive())
        _trim.start();
    const auto it = _byAddress.find(connection->address());
    if (it == _byAddress.end())
        return;
    it->remove(connection);
    if (it->empty())
        _byAddress.erase(it);
}

} // namespace standin
