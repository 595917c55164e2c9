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
//   loader->fitInto = QSize(1080, 1080);  // decoded no larger than drawn (see decode())
//
// Exactly one COMPLETE or IO_ERROR per load that is not replaced or cancelled, always later than
// the call. A loader that goes away delivers nothing. Bodies larger than maxBytes fail.

#include "platform/display/Event.h"
#include "platform/mvc/EventDispatcher.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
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
    // The picture's own size; larger than image() when it was decoded to fit a box.
    QSize originalSize() const { return _originalSize.isValid() ? _originalSize : _image.size(); }
    // The encoded picture when image() is smaller than it, so that it can be decoded again larger.
    const QByteArray& encoded() const { return _encoded; }
    void setOriginal(QSize size, QByteArray encoded);

private:
    QUrl _url;
    QImage _image;
    QString _errorText;
    QSize _originalSize;
    QByteArray _encoded;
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
    // When valid, pictures larger than this box are decoded to fit it, keeping their proportions.
    QSize fitInto;

    struct Decoded {
        QImage image;
        QString error;
        // The picture's own size (after its orientation is applied).
        QSize original;
    };
    // Decodes a picture from bytes (any thread); on failure the image is null and error says why.
    // With a valid box a larger picture comes out fitting it, smoothly scaled in the decoder, so
    // that the full size never needs to be held.
    static Decoded decode(const QByteArray& bytes, const QSize& fitInto = {});
    // The size a picture of `original` size is drawn at when it fits the box keeping its
    // proportions, rounded to whole pixels; the original size when it fits already.
    static QSize fitted(const QSize& original, const QSize& box);
    static QNetworkAccessManager& sharedNetwork();

private:
    struct Pending;
    // Where pictures are decoded, one at a time, so their memory comes back to the same place.
    static QThreadPool& decodingPool();
    std::shared_ptr<Pending> begin(const QUrl& url);
    void finish(const std::shared_ptr<Pending>& pending, const Decoded& decoded, const QByteArray& encoded = {});
    void startDecoding(const std::shared_ptr<Pending>& pending, const QByteArray& bytes);

    QNetworkAccessManager* _network;
    QUrl _url;
    std::shared_ptr<Pending> _pending;
};

using PictureLoaderPtr = std::shared_ptr<PictureLoader>;

} // namespace platform::runtime
