#include "standin/StandinServer.h"

#include "standin/AdminApi.h"
#include "standin/Backend.h"
#include "standin/ConnectionGuard.h"
#include "standin/Database.h"
#include "standin/PaymentPages.h"
#include "standin/Pictures.h"
#include "standin/SampleData.h"
#include "standin/ShopApi.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace standin {

namespace {

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("OTHER");
    }
}

void readTarget(Request& request, const QUrl& url)
{
    request.rawPath = url.path(QUrl::FullyEncoded).toUtf8();
    request.rawQuery = url.query(QUrl::FullyEncoded).toUtf8();
    QList<QByteArray> parts = request.rawPath.split('/');
    if (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    for (const QByteArray& part : parts)
        request.segments.append(QUrl::fromPercentEncoding(part));
    request.params = parsePairs(request.rawQuery, false);
}

Request toRequest(const QHttpServerRequest& source)
{
    Request request;
    request.method = methodName(source.method());
    readTarget(request, source.url());
    request.headers = source.headers();
    request.body = source.body();
    return request;
}

Request toRequest(const RefusedRequest& refused)
{
    Request request;
    request.method = QString::fromLatin1(refused.method);
    readTarget(request, QUrl::fromEncoded(refused.target));
    request.headers = refused.headers;
    return request;
}

bool isAdmin(const Request& request)
{
    return request.segments.value(0) == QLatin1String("__admin");
}

} // namespace

// A reply that waits (a slow reply); it is dropped when its connection goes first.
struct StandinServer::Pending {
    explicit Pending(QHttpServerResponder&& r) : responder(std::move(r)) {}
    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
    Reply reply;
    int seq = 0;
    QTimer timer;
};

StandinServer::StandinServer(StandinOptions options, QObject* parent)
    : QAbstractHttpServer(parent)
    , _log(options.logPath, options.logFileMaxBytes)
{
    _context.options = std::move(options);
    const QString path = _context.options.databasePath.isEmpty() ? _tempDir.filePath(QStringLiteral("standin.sqlite"))
                                                                 : _context.options.databasePath;
    _db = std::make_unique<Database>(path);
    _context.db = _db.get();
    SampleData::ensureCatalogue(*_db);
    _shop = std::make_unique<ShopApi>(_context);
    _pictures = std::make_unique<Pictures>(_context);
    _backend = std::make_unique<Backend>(_context);
    _payments = std::make_unique<PaymentPages>(_context, *_shop);
    _admin = std::make_unique<AdminApi>(*this);
}

StandinServer::~StandinServer()
{
    _pending.clear();
}

bool StandinServer::setItemsVariant(const QString& variant)
{
    return SampleData::applyItemsVariant(*_db, variant) > 0;
}

bool StandinServer::start()
{
    ConnectionLimits limits;
    limits.maxBodyBytes = MaxBodyBytes;
    limits.requestTimeoutMs = _context.options.requestTimeoutMs;
    auto* tcp = new GuardedTcpServer(limits, [this](const RefusedRequest& refused) {
        // Logged without a body: a refused body is never kept.
        const Request request = toRequest(refused);
        if (isAdmin(request))
            return;
        _log.finish(_log.begin(request), refused.status);
    }, this);
    tcp->setHttpServer(this);
    if (!tcp->listen(QHostAddress::LocalHost, _context.options.port)) {
        delete tcp;
        return false;
    }
    bind(tcp);
    _port = tcp->serverPort();
    if (_port == 0)
        return false;
    _context.origin = QStringLiteral("http://127.0.0.1:%1").arg(_port);
    return true;
}

bool StandinServer::handleRequest(const QHttpServerRequest& source, QTcpSocket* socket)
{
    Request request = toRequest(source);
    const bool admin = isAdmin(request);
    // The connection guard refuses larger bodies first; this holds should it ever let one by.
    if (request.body.size() > MaxBodyBytes) {
        request.body.clear();
        const int seq = admin ? 0 : _log.begin(request);
        send(makeResponder(source, socket), socket, Reply::error(413, QStringLiteral("the body is larger than 1 MiB")), seq);
        return true;
    }
    const int seq = admin ? 0 : _log.begin(request);
    Reply reply;
    try {
        reply = route(request);
    } catch (const std::exception& e) {
        qWarning("standin: %s %s failed: %s", qPrintable(request.method), request.rawPath.constData(), e.what());
        reply = Reply::error(500, QStringLiteral("the stand-in failed: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!admin)
        applyFault(request, reply);
    send(makeResponder(source, socket), socket, std::move(reply), seq);
    return true;
}

void StandinServer::missingHandler(const QHttpServerRequest& source, QTcpSocket* socket)
{
    makeResponder(source, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

Reply StandinServer::route(const Request& request)
{
    static const QStringList methods{"GET", "POST", "PUT", "DELETE"};
    if (!methods.contains(request.method))
        return Reply::error(405, QStringLiteral("%1 is not allowed").arg(request.method));
    const QString top = request.segments.value(0);
    const QStringList rest = request.segments.mid(1);
    if (top == QLatin1String("api") && rest.value(0) == QLatin1String("transaction"))
        return _payments->handle(request, rest);
    if (top == QLatin1String("api"))
        return _shop->handle(request, rest);
    if (top == QLatin1String("backend"))
        return _backend->handle(request, rest);
    if (top == QLatin1String("img"))
        return _pictures->handle(request, rest);
    if (request.segments.size() == 1 && (top == QLatin1String("lookbook.html") || top == QLatin1String("a")))
        return Reply::html(QStringLiteral("<!doctype html><title>Parvel</title><h1>Parvel lookbook</h1>"));
    if (top == QLatin1String("__admin"))
        return _admin->handle(request, rest);
    return Reply::error(404, QStringLiteral("no such address: %1").arg(QString::fromUtf8(request.rawPath)));
}

void StandinServer::applyFault(const Request& request, Reply& reply)
{
    const std::optional<Fault> fault = _faults.take(request.segments);
    if (!fault)
        return;
    switch (fault->kind) {
    case Fault::Kind::Status:
        reply = Reply::error(fault->status, QStringLiteral("failing on purpose"));
        break;
    case Fault::Kind::Drop:
        reply.transport = Reply::Transport::Drop;
        break;
    case Fault::Kind::DropMidReply:
        reply.transport = Reply::Transport::DropMidReply;
        break;
    case Fault::Kind::NotJson:
        reply = Reply::bytes("<html>this is not JSON", "application/json");
        break;
    case Fault::Kind::Slow:
        reply.delayMs = fault->delayMs;
        break;
    }
}

void StandinServer::send(QHttpServerResponder responder, QTcpSocket* socket, Reply reply, int seq)
{
    if (reply.delayMs <= 0) {
        write(responder, socket, reply, seq);
        return;
    }
    auto pending = std::make_unique<Pending>(std::move(responder));
    pending->socket = socket;
    pending->reply = std::move(reply);
    pending->seq = seq;
    Pending* raw = pending.get();
    raw->timer.setSingleShot(true);
    connect(&raw->timer, &QTimer::timeout, this, [this, raw] {
        if (raw->socket && raw->socket->state() == QAbstractSocket::ConnectedState)
            write(raw->responder, raw->socket, raw->reply, raw->seq);
        else if (raw->seq)
            _log.finish(raw->seq, -1);
        _pending.remove_if([raw](const std::unique_ptr<Pending>& p) { return p.get() == raw; });
    });
    raw->timer.start(std::min(raw->reply.delayMs, Fault::MaxDelayMs));
    _pending.push_back(std::move(pending));
}

void StandinServer::write(QHttpServerResponder& responder, QTcpSocket* socket, const Reply& reply, int seq)
{
    if (reply.transport == Reply::Transport::Drop) {
        if (seq)
            _log.finish(seq, -1);
        socket->disconnectFromHost();
        return;
    }
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    for (const auto& [name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    if (reply.transport == Reply::Transport::DropMidReply) {
        // Headers promise the whole body; half of it arrives before the connection closes.
        responder.writeBody(reply.body.left(reply.body.size() / 2));
        if (seq)
            _log.finish(seq, -1);
        socket->disconnectFromHost();
        return;
    }
    responder.writeBody(reply.body);
    if (seq)
        _log.finish(seq, reply.status);
}

} // namespace standin
