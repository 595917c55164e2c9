#pragma once

// Fetches a picture from a URL (http, https, file, qrc) and decodes it off the main thread; the
// result comes back on the main thread as an event on the loader:
//
//   auto loader = std::make_shared<PictureLoader>();
//   loader->addEventListener(PictureEvent::COMPLETE, [](const mvc::EventPtr& e) {
//       QImage image = std::static_pointer_cast<PictureEvent>(e)->image(); ... });
//   loader->addEventListener(PictureEvent::IO_ERROR, ...);   // errorText(): why
//   loader->load(url);      // a new load replaces a running one, whose result is dropped
//   loader->loadBytes(data) // decode only
//   loader->cancel();       // nothing more is delivered
//
// Exactly one COMPLETE or IO_ERROR per load that is not replaced or cancelled, always later than
// the call. A loader that goes away delivers nothing. Bodies larger than maxBytes fail.

#include "platform/display/Event.h"
#include "platform/mvc/EventDispatcher.h"

#include <QImage>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QThreadPool;

namespace platform::runtime {

class PictureEvent : public mvc::ClonedEvent<PictureEvent, display::Event> {
public:
    static const QString COMPLETE;
    static const QString IO_ERROR;

    PictureEvent(const QString& type, QUrl url, QImage image, QString errorText = {});
    const QUrl& url() const { return _url; }
    const QImage& image() const { return _image; }
    const QString& errorText() const { return _errorText; }

private:
    QUrl _url;
    QImage _image;
    QString _errorText;
};

class PictureLoader : public mvc::EventDispatcher, public std::enable_shared_from_this<PictureLoader> {
public:
    explicit PictureLoader(QNetworkAccessManager* network = nullptr);
    ~PictureLoader() override;

    void load(const QUrl& url);
    void loadBytes(const QByteArray& bytes, const QUrl& origin = {});
    void cancel();
    bool isLoading() const;
    const QUrl& url() const { return _url; }

    qint64 maxBytes = 32 * 1024 * 1024;
    int timeoutMs = 30000;

    // Decodes a picture from bytes (any thread); on failure the image is null and error says why.
    static QImage decode(const QByteArray& bytes, QString* error);
    static QNetworkAccessManager& sharedNetwork();

private:
    struct Pending;
    // Where pictures are decoded, one at a time, so their memory comes back to the same place.
    static QThreadPool& decodingPool();
    std::shared_ptr<Pending> begin(const QUrl& url);
    void finish(const std::shared_ptr<Pending>& pending, const QImage& image, const QString& error);
    void startDecoding(const std::shared_ptr<Pending>& pending, const QByteArray& bytes);

    QNetworkAccessManager* _network;
    QUrl _url;
    std::shared_ptr<Pending> _pending;
};

using PictureLoaderPtr = std::shared_ptr<PictureLoader>;

} // namespace platform::runtime
