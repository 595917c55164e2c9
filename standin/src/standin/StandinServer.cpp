/*
 * Builds the server's parts around one shared context, listens on the loopback address and takes
 * each request through the same steps. toRequest parses it, the log opens an entry, route picks
 * the part that answers, applyFault may replace or spoil the reply, and send passes it to write at
 * once or after a delay. The number seq ties the log's begin to its finish; 0 marks an admin
 * request, which is neither logged nor given faults.
 */
#include "standin/StandinServer.h"

#include "standin/AdminApi.h"
#include "standin/Backend.h"
#include "standin/ConnectionGuard.h"
#include "standin/Database.h"
#include "standin/PaymentPages.h"
#include "standin/Pictures.h"
#include "standin/SampleData.h"
#include "standin/Secrets.h"
#include "standin/ShopApi.h"

#include <QHostAddress>
#include <QTimer>
#include <QUrl>

namespace standin {

namespace {

// Splits before decoding, so an encoded slash stays inside its segment: "a%2Fb" is the single
// segment "a/b". The empty part before the leading slash is dropped, but later ones are kept:
// "/api//item/5" gives "api", "", "item", "5", a form ShopApi accepts.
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

Request toRequest(const IncomingRequest& incoming)
{
    Request request;
    request.method = QString::fromLatin1(incoming.method);
    readTarget(request, QUrl::fromEncoded(incoming.target));
    request.headers = incoming.headers;
    request.body = incoming.body;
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
    AnswerSlot slot;
    // send fills in only the method, which is all that write reads from it.
    Request request;
    Reply reply;
    int seq = 0;
    QTimer timer;
};

StandinServer::StandinServer(StandinOptions options, QObject* parent)
    : QObject(parent)
    , _log(options.logPath, options.logFileMaxBytes)
{
    // The options are moved only here, after the initialiser of _log has read its two values from
    // them.
    _context.options = std::move(options);
    if (_context.options.facebookSecret.isEmpty())
        _context.options.facebookSecret = secrets::randomBytes(32).toHex();
    const QString path = _context.options.databasePath.isEmpty() ? _tempDir.filePath(QStringLiteral("standin.sqlite"))
                                                                 : _context.options.databasePath;
    _db = std::make_unique<Database>(path);
    _context.db = _db.get();
    SampleData::ensureCatalogue(*_db);
    // The order matters from here on: the parts take _context, whose database pointer is set by
    // now, and PaymentPages also takes the shop, which must exist first.
    _shop = std::make_unique<ShopApi>(_context);
    _pictures = std::make_unique<Pictures>(_context);
    _backend = std::make_unique<Backend>(_context);
    _payments = std::make_unique<PaymentPages>(_context, *_shop);
    _admin = std::make_unique<AdminApi>(*this);
}

StandinServer::~StandinServer()
{
    // Waiting replies are discarded unsent, while _log and the other members their timers use
    // still exist.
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
    limits.idleTimeoutMs = _context.options.idleTimeoutMs;
    limits.maxConnectionsPerAddress = _context.options.maxConnectionsPerAddress;
    auto* tcp = new GuardedTcpServer(
        limits, [this](const IncomingRequest& incoming, const AnswerSlot& slot) { handleRequest(incoming, slot); },
        [this](const RefusedRequest& refused) {
            // Logged without a body: a refused body is never kept.
            const Request request = toRequest(refused);
            if (isAdmin(request))
                return;
            _log.finish(_log.begin(request), refused.status);
        },
        this);
    // A server that cannot listen is deleted at once and not left to its parent, and _tcp is set
    // only after success, so it never points to the deleted one.
    if (!tcp->listen(QHostAddress::LocalHost, _context.options.port)) {
        delete tcp;
        return false;
    }
    _tcp = tcp;
    // Read back because port 0 lets the system choose one; the origin needs the actual number.
    _port = tcp->serverPort();
    if (_port == 0)
        return false;
    _context.origin = QStringLiteral("http://127.0.0.1:%1").arg(_port);
    return true;
}

int StandinServer::connectionCount() const
{
    return _tcp ? _tcp->connectionCount() : 0;
}

void StandinServer::handleRequest(const IncomingRequest& incoming, const AnswerSlot& slot)
{
    Request request = toRequest(incoming);
    const bool admin = isAdmin(request);
    const int seq = admin ? 0 : _log.begin(request);
    Reply reply;
    try {
        reply = route(request);
    } catch (const std::exception& e) {
        // The cause stays in the server's own log; the client learns only that it failed.
        qWarning("standin: %s %s failed: %s", qPrintable(request.method),
                 RequestLog::withoutCardNumbers(request.rawPath).constData(), e.what());
        reply = Reply::error(500, QStringLiteral("the stand-in failed"));
    }
    // Faults come after route, so what the handler did stands: an order that meets a Status fault
    // is stored although the client sees an error.
    if (!admin)
        applyFault(request, reply);
    send(slot, request, std::move(reply), seq);
}

Reply StandinServer::route(const Request& request)
{
    static const QStringList methods{"GET", "POST", "PUT", "DELETE"};
    if (!methods.contains(request.method))
        return Reply::error(405, QStringLiteral("%1 is not allowed").arg(request.method));
    const QString top = request.segments.value(0);
    const QStringList rest = request.segments.mid(1);
    // Must come before the general "api" test, or ShopApi would receive the transaction addresses
    // and answer 404.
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

// Status and NotJson replace the whole reply, and with it any delay a handler had set. Drop and
// DropMidReply only mark it, so a slow reply still waits first and is cut off in write.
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

void StandinServer::send(const AnswerSlot& slot, const Request& request, Reply reply, int seq)
{
    if (reply.delayMs <= 0) {
        write(slot, request, reply, seq);
        return;
    }
    auto pending = std::make_unique<Pending>();
    pending->slot = slot;
    pending->request.method = request.method;
    pending->reply = std::move(reply);
    pending->seq = seq;
    Pending* raw = pending.get();
    raw->timer.setSingleShot(true);
    // raw stays valid because _pending owns it until this callback removes it. The timer is part
    // of it, so clearing _pending also cancels the callback.
    connect(&raw->timer, &QTimer::timeout, this, [this, raw] {
        if (raw->slot.connected())
            write(raw->slot, raw->request, raw->reply, raw->seq);
        else if (raw->seq)
            _log.finish(raw->seq, -1);
        // Has to be the last step, since it destroys raw and everything it holds.
        _pending.remove_if([raw](const std::unique_ptr<Pending>& p) { return p.get() == raw; });
    });
    // The cap applies to delays set by handlers as well as to those from faults.
    raw->timer.start(std::min(raw->reply.delayMs, Fault::MaxDelayMs));
    _pending.push_back(std::move(pending));
}

void StandinServer::write(const AnswerSlot& slot, const Request& request, const Reply& reply, int seq)
{
    if (reply.transport == Reply::Transport::Drop) {
        // -1 records that no complete answer went out; with seq 0 there is no entry to finish.
        if (seq)
            _log.finish(seq, -1);
        slot.answer({}, true);
        return;
    }
    HeaderPairs headers;
    if (!reply.contentType.isEmpty())
        headers.append({"Content-Type", reply.contentType});
    headers += reply.headers;
    // route refuses HEAD with 405, and HTTP allows no body in a reply to HEAD, so answerBytes has
    // to know.
    const bool head = request.method == QLatin1String("HEAD");
    QByteArray bytes = answerBytes(reply.status, headers, reply.body, slot.closes(), head);
    // The half that is sent is rounded down: of a 5-byte body, 3 bytes are cut and 2 remain.
    if (reply.transport == Reply::Transport::DropMidReply) {
        // Headers promise the whole body; half of it arrives before the connection closes.
        bytes.chop(reply.body.size() - reply.body.size() / 2);
        if (seq)
            _log.finish(seq, -1);
        slot.answer(bytes, true);
        return;
    }
    slot.answer(bytes, false);
    if (seq)
        _log.finish(seq, reply.status);
}

} // namespace standin
