#pragma once

// Pictures to draw. A Texture is a region of a root picture (a QImage); atlas entries and
// sub-textures share their root, so restoring the root brings back every texture made from it.
//
//   auto t = Texture::fromImage(image);                         // the whole picture
//   auto t = Texture::fromDrawing(w, h, [](QPainter& p){...});  // a bitmap drawn off-screen
//   auto s = Texture::fromTexture(t, QRectF(x, y, w, h));       // a SubTexture of it
//   auto e = Texture::fromFile(":/preloader.png");              // restores itself
//   auto d = Texture::fromFileDecodedAside(":/atlas.png");      // sized now, decoded on a worker
//   t->width(), t->height()    the size it is drawn at (its frame when trimmed)
//   t->root()->setRestoreHook(fn) / restore()                   // rebuilds the picture after a loss
//
// Textures are immutable apart from their root's picture; share them freely.

#include <QFuture>
#include <QImage>
#include <QPainter>
#include <QRectF>

class QThreadPool;

#include <functional>
#include <memory>
#include <optional>

namespace platform::display {

// The picture behind a family of textures (kept as RGB32 when opaque, else premultiplied ARGB32).
class TextureRoot {
public:
    explicit TextureRoot(QImage image);
    // A picture of this size still being decoded: image() waits for it (the first frame that
    // draws it waits), unless it came in before.
    TextureRoot(QSize size, QFuture<QImage> decoding);

    const QImage& image() const;
    // Replaces the picture (same size expected), keeping every texture of this root valid.
    void setImage(QImage image);
    // Whether the picture is still being decoded and has not come in.
    bool isPending() const { return _decoding.has_value(); }
    // Takes the decoded picture in, waiting for it when it is not ready yet.
    void finishDecoding();
    void setRestoreHook(std::function<void(TextureRoot&)> hook) { _restore = std::move(hook); }
    bool hasRestoreHook() const { return static_cast<bool>(_restore); }
    void restore();
    void dispose()
    {
        _decoding.reset();
        _image = QImage();
    }
    // Grows on every change of the picture, so cached derivatives know to rebuild.
    quint64 generation() const { return _generation; }

private:
    QImage _image;
    QSize _size;
    std::optional<QFuture<QImage>> _decoding;
    std::function<void(TextureRoot&)> _restore;
    quint64 _generation = 1;
};

class Texture {
public:
    virtual ~Texture() = default;

    static std::shared_ptr<Texture> fromImage(const QImage& image);
    // The picture in the format the raster painter draws fastest: opaque pictures (decoded
    // JPEGs) are copied, not blended. A picture already in it is returned as it is.
    static QImage drawable(QImage image);
    static std::shared_ptr<Texture> fromDrawing(
        int width, int height, const std::function<void(QPainter&)>& draw);
    static std::shared_ptr<Texture> fromColor(int width, int height, QColor color);
    // A picture file or resource (":/..."), decoded now and again on restore; nullptr when it
    // cannot be read (logged).
    static std::shared_ptr<Texture> fromFile(const QString& path);
    // The same, sized from the file's header now and decoded on a worker thread; the picture comes
    // in on this thread when the decoding ends, or when something draws it first.
    static std::shared_ptr<Texture> fromFileDecodedAside(const QString& path);
    // The worker thread those decodings run on (one, apart from the pool Qt's own drawing uses).
    static QThreadPool& decodingPool();
    // region in the parent's own coordinates; frame: where the region sits in the untrimmed picture.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const QRectF& region,
        const std::optional<QRectF>& frame = std::nullopt);

    double width() const { return _frame ? _frame->width() : _region.width(); }
    double height() const { return _frame ? _frame->height() : _region.height(); }
    // The region of the root picture, in its pixels.
    const QRectF& region() const { return _region; }
    // Offset and size of the drawn area when trimmed (x, y <= 0), or none.
    const std::optional<QRectF>& frame() const { return _frame; }
    const std::shared_ptr<TextureRoot>& root() const { return _root; }
    const QImage& image() const { return _root->image(); }
    // The texture's pixels as a picture of its own (copied from the root; frame padding transparent).
    QImage toImage() const;

protected:
    Texture(std::shared_ptr<TextureRoot> root, QRectF region, std::optional<QRectF> frame);

private:
    std::shared_ptr<TextureRoot> _root;
    QRectF _region;
    std::optional<QRectF> _frame;
};

// A texture cut from another one (an atlas entry, a frame of a strip).
class SubTexture : public Texture {
public:
    SubTexture(
        const std::shared_ptr<Texture>& parent, const QRectF& region, const std::optional<QRectF>& frame);
    const std::shared_ptr<Texture>& parent() const { return _parent; }

private:
    std::shared_ptr<Texture> _parent;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace platform::display
