/*
 * Makes textures from images, drawings, colours and files: each texture is a rectangle over a
 * shared root, which holds the pixels. Pictures entering a root are converted by drawable first. A
 * file decoded aside starts as a root with a size and a pending result; finishDecoding takes that
 * in once, from the watcher or from the first image() call, whichever comes first. Restoring runs
 * the root's hook, which for files reads the path again and swaps the picture under the existing
 * textures.
 */
#include "platform/display/Texture.h"

#include "platform/logging/Log.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace platform::display {

QImage Texture::drawable(QImage image)
{
    if (image.isNull())
        return image;
    const QImage::Format wanted
        = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != wanted)
        image.convertTo(wanted);
    return image;
}

TextureRoot::TextureRoot(QImage image)
    : _image(Texture::drawable(std::move(image)))
    , _size(_image.size())
{
}

TextureRoot::TextureRoot(QSize size, QFuture<QImage> decoding)
    : _size(size)
    , _decoding(std::move(decoding))
{
}

const QImage& TextureRoot::image() const
{
    // Nothing draws the picture before it is in: the drawing waits for the rest of the decoding.
    if (_decoding)
        const_cast<TextureRoot*>(this)->finishDecoding();
    return _image;
}

void TextureRoot::finishDecoding()
{
    if (!_decoding)
        return;
    QImage decoded = _decoding->result();
    _decoding.reset();
    // Regions were cut to the announced size before the decoding ended, so a result of another
    // size is replaced by a transparent picture that still fits them. A failed decoding gives a
    // null image of size 0 x 0 and ends here too.
    if (decoded.size() != _size) {
        logging::Log::getLogger().error(QStringLiteral("texture: the decoded picture is not of its announced size"),
            { _size.width(), _size.height(), decoded.width(), decoded.height() });
        decoded = QImage(_size, QImage::Format_ARGB32_Premultiplied);
        decoded.fill(Qt::transparent);
    }
    setImage(std::move(decoded));
}

void TextureRoot::setImage(QImage image)
{
    // A picture set while a decoding is pending wins: with the future dropped, the watcher's later
    // finishDecoding returns at once and cannot overwrite it.
    _decoding.reset();
    _image = Texture::drawable(std::move(image));
    _size = _image.size();
    ++_generation;
}

void TextureRoot::restore()
{
    if (_restore)
        logging::guard("texture restore", [&] { _restore(*this); });
}

Texture::Texture(std::shared_ptr<TextureRoot> root, QRectF region, std::optional<QRectF> frame)
    : _root(std::move(root))
    , _region(region)
    , _frame(std::move(frame))
{
}

std::shared_ptr<Texture> Texture::fromImage(const QImage& image)
{
    auto root = std::make_shared<TextureRoot>(image);
    return std::shared_ptr<Texture>(
        new Texture(root, QRectF(0, 0, image.width(), image.height()), std::nullopt));
}

std::shared_ptr<Texture> Texture::fromDrawing(
    int width, int height, const std::function<void(QPainter&)>& draw)
{
    // At least one pixel each way, since a QImage with no width or height is null and cannot be
    // painted on.
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        logging::guard("texture drawing", [&] { draw(painter); });
    }
    return fromImage(image);
}

std::shared_ptr<Texture> Texture::fromColor(int width, int height, QColor color)
{
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return fromImage(image);
}

std::shared_ptr<Texture> Texture::fromFile(const QString& path)
{
    const QImage image(path);
    if (image.isNull()) {
        logging::Log::getLogger().error(QStringLiteral("texture: cannot read picture"), { path });
        return nullptr;
    }
    auto texture = fromImage(image);
    // The hook holds only the path and is handed the root when it runs, so the root does not keep
    // itself alive through its own hook.
    texture->root()->setRestoreHook([path](TextureRoot& root) { root.setImage(QImage(path)); });
    return texture;
}

QThreadPool& Texture::decodingPool()
{
    // The QPointer turns null when the pool is deleted at shutdown, so the pointer never dangles.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool();
        pool->setMaxThreadCount(1);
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

std::shared_ptr<Texture> Texture::fromFileDecodedAside(const QString& path)
{
    const QSize size = QImageReader(path).size();
    if (!size.isValid()) {
        logging::Log::getLogger().error(QStringLiteral("texture: cannot read picture"), { path });
        return nullptr;
    }
    // The app's logic runs on one thread; decoding a picture is the exception: a pure function of
    // the file on a worker, whose result reaches the root on this thread (the watcher's signal is
    // queued here, or a drawing waits for it) before anything sees it.
    QFuture<QImage> decoding = QtConcurrent::run(&decodingPool(), [path] { return drawable(QImage(path)); });
    auto root = std::make_shared<TextureRoot>(size, decoding);
    auto* watcher = new QFutureWatcher<QImage>();
    // Connected before setFuture, so that a decoding that is already over is still noticed. The
    // weak pointer lets the root go with its textures; the watcher deletes itself either way.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
        [weak = std::weak_ptr<TextureRoot>(root), watcher] {
            if (const auto r = weak.lock())
                logging::guard("texture decoding", [&] { r->finishDecoding(); });
            watcher->deleteLater();
        });
    watcher->setFuture(decoding);
    auto texture = std::shared_ptr<Texture>(new Texture(root, QRectF(QPointF(0, 0), QSizeF(size)), std::nullopt));
    root->setRestoreHook([path](TextureRoot& again) { again.setImage(QImage(path)); });
    return texture;
}

std::shared_ptr<Texture> Texture::fromTexture(
    const std::shared_ptr<Texture>& parent, const QRectF& region, const std::optional<QRectF>& frame)
{
    if (!parent)
        return nullptr;
    return std::make_shared<SubTexture>(parent, region, frame);
}

QImage Texture::toImage() const
{
    QImage out(qMax(1, qRound(width())), qMax(1, qRound(height())), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The frame's corner is zero or negative, so negating it gives the transparent margin: a frame
    // at -3, -2 puts the region's pixels at 3, 2.
    const QPointF offset = _frame ? -_frame->topLeft() : QPointF();
    p.drawImage(QRectF(offset, _region.size()), image(), _region);
    return out;
}

// Regions are stored in root pixels, so cuts of cuts add up: a region at 10, 5 in a parent whose
// region starts at 100, 50 is kept at 110, 55, and drawing needs no walk through the parents.
SubTexture::SubTexture(
    const std::shared_ptr<Texture>& parent, const QRectF& region, const std::optional<QRectF>& frame)
    : Texture(parent->root(), region.translated(parent->region().topLeft()), frame)
    , _parent(parent)
{
}

} // namespace platform::display
