#include "platform/runtime/PictureLoader.h"

#include "platform/display/Texture.h"
#include "platform/logging/Log.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

namespace platform::runtime {

// Literals, not the display constants: statics of other files may not exist yet here.
const QString PictureEvent::COMPLETE = QStringLiteral("complete");
const QString PictureEvent::IO_ERROR = QStringLiteral("ioError");

PictureEvent::PictureEvent(const QString& type, QUrl url, QImage image, QString errorText)
    : ClonedEvent(type)
    , _url(std::move(url))
    , _image(std::move(image))
    , _errorText(std::move(errorText))
{
}

void PictureEvent::setOriginal(QSize size, QByteArray encoded)
{
    _originalSize = size;
    _encoded = std::move(encoded);
}

// One load. The loader forgets it when replaced, cancelled or destroyed; callbacks that find
// it forgotten do nothing.
struct PictureLoader::Pending {
    std::weak_ptr<PictureLoader> owner;
    PictureLoader* rawOwner = nullptr;
    QUrl url;
    QPointer<QNetworkReply> reply;
    bool done = false;
};

PictureLoader::PictureLoader(QNetworkAccessManager* network)
    : _network(network)
{
}

PictureLoader::~PictureLoader()
{
    cancel();
}

QNetworkAccessManager& PictureLoader::sharedNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return *network;
}

QThreadPool& PictureLoader::decodingPool()
{
    // One thread for good. Each thread that allocates gets a malloc arena of its own, and an
    // arena keeps the top of its heap after a freed picture (megabytes each), which malloc_trim
    // does not hand back: decoding on any thread of the global pool left that behind in each.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool();
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        // Finished while the application still stands, as the global pool is.
        qAddPostRoutine([] {
            if (pool) {
                pool->waitForDone();
                delete pool.data();
            }
        });
    }
    return *pool;
}

bool PictureLoader::isLoading() const
{
    return _pending && !_pending->done;
}

void PictureLoader::cancel()
{
    if (!_pending)
        return;
    auto pending = std::move(_pending);
    pending->done = true;
    if (pending->reply) {
        QNetworkReply* reply = pending->reply;
        pending->reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
}

std::shared_ptr<PictureLoader::Pending> PictureLoader::begin(const QUrl& url)
{
    cancel();
    _url = url;
    auto pending = std::make_shared<Pending>();
    pending->owner = weak_from_this();
    pending->rawOwner = this;
    pending->url = url;
    _pending = pending;
    return pending;
}

void PictureLoader::load(const QUrl& url)
{
    auto pending = begin(url);

    if (!url.isValid() || url.scheme().isEmpty()) {
        // Keep the promise of a later delivery even for an address that cannot be loaded.
        std::weak_ptr<Pending> weak = pending;
        QTimer::singleShot(0, [weak] {
            if (auto p = weak.lock(); p && !p->done)
                p->rawOwner->finish(p, { {}, QStringLiteral("not a valid address"), {} });
        });
        return;
    }

    QNetworkAccessManager& network = _network ? *_network : sharedNetwork();
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    pending->reply = reply;
    const qint64 limit = maxBytes;
    std::weak_ptr<Pending> weak = pending;
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
            if (received > limit || total > limit)
                reply->abort();
        });
    QObject::connect(reply, &QNetworkReply::finished, reply, [weak, reply, limit] {
        reply->deleteLater();
        auto p = weak.lock();
        if (!p || p->done)
            return;
        p->reply = nullptr;
        logging::guard("picture download", [&] {
            if (reply->error() != QNetworkReply::NoError) {
                // Our own cancel marks the load done first, so a cancel seen here is the size
                // limit or the transfer timeout.
                const bool stopped = reply->error() == QNetworkReply::OperationCanceledError;
                p->rawOwner->finish(p,
                    { {},
                        stopped ? QStringLiteral("download stopped: too large or too slow") : reply->errorString(),
                        {} });
                return;
            }
            const QByteArray body = reply->readAll();
            if (body.size() > limit) {
                p->rawOwner->finish(p, { {}, QStringLiteral("download stopped: too large or too slow"), {} });
                return;
            }
            p->rawOwner->startDecoding(p, body);
        });
    });
}

void PictureLoader::loadBytes(const QByteArray& bytes, const QUrl& origin)
{
    auto pending = begin(origin);
    startDecoding(pending, bytes);
}

void PictureLoader::startDecoding(const std::shared_ptr<Pending>& pending, const QByteArray& bytes)
{
    auto* watcher = new QFutureWatcher<Decoded>();
    std::weak_ptr<Pending> weak = pending;
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [weak, watcher, bytes] {
        watcher->deleteLater();
        auto p = weak.lock();
        if (!p || p->done)
            return;
        p->rawOwner->finish(p, watcher->result(), bytes);
    });
    const QSize box = fitInto;
    watcher->setFuture(QtConcurrent::run(&decodingPool(), [bytes, box] { return decode(bytes, box); }));
}

QSize PictureLoader::fitted(const QSize& original, const QSize& box)
{
    if (original.isEmpty() || box.isEmpty() || (original.width() <= box.width() && original.height() <= box.height()))
        return original;
    const double s = std::min(double(box.width()) / original.width(), double(box.height()) / original.height());
    return { std::max(1, qRound(original.width() * s)), std::max(1, qRound(original.height() * s)) };
}

PictureLoader::Decoded PictureLoader::decode(const QByteArray& bytes, const QSize& fitInto)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    Decoded out;
    QSize stored = reader.size();
    // The box is for the picture as shown, the decoder's size for it as stored.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    out.original = turned ? stored.transposed() : stored;
    const QSize target = fitted(out.original, fitInto);
    if (target.isValid() && target != out.original) {
        reader.setScaledSize(turned ? target.transposed() : target);
        // The decoder's best: smooth scaling rather than its fastest reduction.
        reader.setQuality(100);
    }
    QImage image = reader.read();
    // Into the format the painter draws fastest here, on the decoding thread, rather than when
    // the texture is made on the display's thread.
    out.image = display::Texture::drawable(std::move(image));
    if (out.image.isNull())
        out.error = bytes.isEmpty() ? QStringLiteral("no data") : QStringLiteral("not a picture: ") + reader.errorString();
    else if (!out.original.isValid())
        out.original = out.image.size();
    return out;
}

void PictureLoader::finish(const std::shared_ptr<Pending>& pending, const Decoded& decoded, const QByteArray& encoded)
{
    const QImage& image = decoded.image;
    const QString& error = decoded.error;
    pending->done = true;
    // The owner is alive here: a destroyed loader cancels its pending load first.
    auto owner = pending->owner.lock();
    if (_pending == pending)
        _pending.reset();
    if (image.isNull()) {
        logging::Log::getLogger().warn(
            QStringLiteral("picture load failed"), { pending->url.toString(), error });
        dispatchEvent(std::make_shared<PictureEvent>(PictureEvent::IO_ERROR, pending->url, QImage(), error));
    } else {
        auto event = std::make_shared<PictureEvent>(PictureEvent::COMPLETE, pending->url, image);
        // The encoded bytes stay with a picture decoded smaller than it is, and only then.
        if (decoded.original.isValid() && decoded.original != image.size())
            event->setOriginal(decoded.original, encoded);
        dispatchEvent(event);
    }
}

} // namespace platform::runtime
