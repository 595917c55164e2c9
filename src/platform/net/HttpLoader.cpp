#include "platform/net/HttpLoader.h"

#include "platform/logging/Log.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform::net {

namespace {

QNetworkRequest toNetworkRequest(const HttpRequest& request)
{
    QNetworkRequest out(QUrl(request.url()));
    for (const auto& [name, value] : request.headers())
        out.setRawHeader(name, value);
    if (request.hasBody() && request.method() != QLatin1String("GET")
        && !request.hasHeader(QByteArrayLiteral("Content-Type")))
        out.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(HttpRequest::DefaultContentType));
    if (request.idleTimeout() > 0)
        out.setTransferTimeout(request.idleTimeout());
    return out;
}

// The body of a request that must not be sent twice, read once: Qt sends a request again by
// itself when its connection closes before any answer, unless it cannot read the body again.
class ReadOnceBody : public QIODevice {
public:
    explicit ReadOnceBody(QByteArray bytes)
        : _bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return _bytes.size() - _at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(_bytes.size()) - _at);
        std::memcpy(data, _bytes.constData() + _at, size_t(n));
        _at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _bytes;
    qint64 _at = 0;
};

// POST and PATCH are not safe to repeat: a dropped order must fail, not be placed twice.
bool sentOnce(const QString& method)
{
    return method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0
        || method.compare(QLatin1String("PATCH"), Qt::CaseInsensitive) == 0;
}

HttpFailure failureOf(QNetworkReply& reply, int status, const QByteArray& body, int idleTimeout)
{
    HttpFailure failure;
    failure.status = status;
    if (status >= 400) {
        failure.errorId = status;
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        failure.text = QStringLiteral("HTTP status %1 %2").arg(status).arg(reason).trimmed();
        failure.body = body;
        return failure;
    }
    const QNetworkReply::NetworkError error = reply.error();
    failure.errorId = static_cast<int>(error);
    failure.kind = error == QNetworkReply::SslHandshakeFailedError ? HttpFailure::Kind::Security
                                                                    : HttpFailure::Kind::Transport;
    failure.text = reply.errorString();
    // The loader never aborts a request it reports on, so a cancel is the idle timeout.
    if (error == QNetworkReply::OperationCanceledError)
        failure.text = QStringLiteral("no data for %1 ms: %2").arg(idleTimeout).arg(failure.text);
    return failure;
}

} // namespace

HttpLoader::HttpLoader()
    : _manager(std::make_unique<QNetworkAccessManager>())
    , _deadline(std::make_unique<QTimer>())
{
    _deadline->setSingleShot(true);
    QObject::connect(_deadline.get(), &QTimer::timeout, _deadline.get(), [this] { stop(Stop::TooLong); });
}

HttpLoader::~HttpLoader()
{
    close();
}

void HttpLoader::setHandlers(CompleteHandler onComplete, FailureHandler onFailure)
{
    _onComplete = std::move(onComplete);
    _onFailure = std::move(onFailure);
}

void HttpLoader::clearHandlers()
{
    setHandlers({}, {});
}

void HttpLoader::load(const HttpRequest& request)
{
    if (_reply)
        throw std::logic_error("HttpLoader: a request is still loading");
    _bytes.clear();
    _status = 0;
    _idleTimeout = request.idleTimeout();
    _deadlineMs = request.deadline();
    _maxReplyBytes = request.maxReplyBytes();
    _stopped = Stop::None;

    QNetworkRequest networkRequest = toNetworkRequest(request);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(MaxRedirects);
    if (request.method() == QLatin1String("GET")) {
        _reply = _manager->get(networkRequest);
    } else if (sentOnce(request.method())) {
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body().size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* body = new ReadOnceBody(request.body());
        _reply = _manager->sendCustomRequest(networkRequest, request.method().toLatin1(), body);
        body->setParent(_reply);
    } else {
        _reply = _manager->sendCustomRequest(networkRequest, request.method().toLatin1(), request.body());
    }
    // Qt then holds no more than this ahead of us, so the cap below is met as the bytes come.
    _reply->setReadBufferSize(ReadBufferBytes);

    const std::uint64_t serial = ++_serial;
    const auto end = [this, serial] { logging::guard("HttpLoader.finished", [&] { finish(serial); }); };
    QObject::connect(_reply, &QNetworkReply::finished, _manager.get(), end);
    QObject::connect(_reply, &QNetworkReply::readyRead, _manager.get(), [this, serial] { readSome(serial); });
    QObject::connect(_reply, &QNetworkReply::metaDataChanged, _manager.get(), [this, serial] { checkHead(serial); });
    if (_deadlineMs > 0)
        _deadline->start(_deadlineMs);
    // A reply that ended before anyone listened is reported from the event loop too, never from
    // inside load().
    if (_reply->isFinished())
        QMetaObject::invokeMethod(_manager.get(), end, Qt::QueuedConnection);
}

void HttpLoader::checkHead(std::uint64_t serial)
{
    if (serial != _serial || !_reply)
        return;
    const QList<QNetworkReply::RawHeaderPair>& pairs = _reply->rawHeaderPairs();
    qsizetype headBytes = 0;
    for (const auto& [name, value] : pairs)
        headBytes += name.size() + value.size() + 4;
    if (pairs.size() > MaxHeaderCount || headBytes > MaxHeaderBytes) {
        stop(Stop::HeadersTooLarge);
        return;
    }
    const qint64 announced = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (_maxReplyBytes > 0 && announced > _maxReplyBytes)
        stop(Stop::TooLarge);
    else if (announced > 0)
        _bytes.reserve(announced);
}

void HttpLoader::readSome(std::uint64_t serial)
{
    if (serial != _serial || !_reply || _stopped != Stop::None)
        return;
    // Counted as the bytes come, whatever the framing (a length, chunks, or none at all).
    const QByteArray more = _reply->readAll();
    if (_maxReplyBytes > 0 && _bytes.size() + more.size() > _maxReplyBytes) {
        stop(Stop::TooLarge);
        return;
    }
    _bytes += more;
}

void HttpLoader::close()
{
    if (!_reply)
        return;
    QNetworkReply* reply = _reply;
    _reply = nullptr;
    ++_serial;
    _deadline->stop();
    reply->disconnect(_manager.get());
    reply->abort();
    reply->deleteLater();
}

void HttpLoader::stop(Stop reason)
{
    if (!_reply || _stopped != Stop::None)
        return;
    _stopped = reason;
    // Given back at once, not when the reply is gone; a large body back to the system too,
    // which the allocator would otherwise keep for the process's life.
    const bool large = _bytes.capacity() >= LargeBodyBytes;
    _bytes = QByteArray();
#ifdef __GLIBC__
    if (large)
        malloc_trim(0);
#else
    Q_UNUSED(large);
#endif
    // The reply ends at once, and its finished notification reports the failure.
    _reply->abort();
}

void HttpLoader::finish(std::uint64_t serial)
{
    if (serial != _serial || !_reply)
        return;
    // The last bytes count against the cap like the others.
    if (_reply->isOpen())
        readSome(serial);
    QNetworkReply* reply = _reply;
    _reply = nullptr;
    _deadline->stop();
    reply->deleteLater();

    if (_stopped != Stop::None) {
        _bytes = QByteArray();
        _status = 0;
        // Qt reads a reply's headers on the manager's own thread and may go on reading an endless
        // head after the abort, holding every later request; the next one gets a fresh manager.
        if (_stopped != Stop::TooLarge)
            _manager.release()->deleteLater();
        if (!_manager)
            _manager = std::make_unique<QNetworkAccessManager>();
        HttpFailure failure;
        failure.errorId = static_cast<int>(QNetworkReply::OperationCanceledError);
        failure.text = stopText();
        if (const FailureHandler onFailure = _onFailure)
            onFailure(failure);
        return;
    }
    _status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool failed = _status >= 400 || reply->error() != QNetworkReply::NoError;
    // Called through copies: a handler may attach new handlers for the next request while it runs.
    if (failed) {
        const HttpFailure failure = failureOf(*reply, _status, _bytes, _idleTimeout);
        if (const FailureHandler onFailure = _onFailure)
            onFailure(failure);
    } else if (const CompleteHandler onComplete = _onComplete) {
        onComplete();
    }
}

QString HttpLoader::stopText() const
{
    switch (_stopped) {
    case Stop::TooLarge: return QStringLiteral("the reply is larger than %1 bytes").arg(_maxReplyBytes);
    case Stop::HeadersTooLarge:
        return QStringLiteral("the reply has more than %1 headers or %2 bytes of them").arg(MaxHeaderCount).arg(MaxHeaderBytes);
    case Stop::TooLong: return QStringLiteral("no complete reply within %1 ms in all").arg(_deadlineMs);
    case Stop::None: break;
    }
    return {};
}

} // namespace platform::net
