#pragma once

#include "platform/runtime/PictureLoader.h"
#include "platform/ui/ImageLoader.h"

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QUrl>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace dravik {

// The decoded pictures that every CachedImageLoader shares, by source URL. A texture that a
// loader shows is counted and never freed; one that no loader shows stays for re-use, and past
// MAX_RELEASED of those, or past MAX_RELEASED_BYTES of their pixels (with the encoded pictures
// kept beside smaller decodes), the one released longest ago is dropped (full-screen pictures are
// megabytes each, so the count alone would not bound memory).
// One address is fetched once, however many loaders ask for it while it loads.
//
// A loader that knows the box its picture is drawn into asks for the picture decoded to fit it,
// so that what is held is what is drawn (the painter then copies it as it is, keeping no scaled
// copy of its own). An address keeps one texture, decoded for the largest box asked for while it
// is cached; a larger box, or a loader that wants the picture at its own size, decodes it again
// from the encoded picture that a smaller decode keeps beside it (no second download). The zoom
// decodes the original from it too, for as long as it shows it.
class TextureCache {
public:
    static constexpr int MAX_RELEASED = 30;
    static constexpr qint64 MAX_RELEASED_BYTES = 64LL * 1024 * 1024;
    using Arrival = std::function<void(const platform::display::TexturePtr& texture, const QString& error)>;

    static TextureCache& shared();

    // The cached texture, whatever its decode, now counted as shown by one more holder, or none.
    platform::display::TexturePtr acquire(const QUrl& url);
    // The same when the cached decode serves a box (an empty box: the picture at its own size).
    platform::display::TexturePtr acquire(const QUrl& url, const QSize& box);
    // One holder shows it no longer.
    void release(const QUrl& url);
    // Fetches the address (or joins its running fetch) for a box (empty: at its own size); the
    // answer comes later, never within the call. Whoever answers takes the texture through
    // acquire(). A cached decode too small for the box is decoded again, larger, without a download.
    void fetch(const QUrl& url, Arrival arrival, const QSize& box = {});

    bool contains(const QUrl& url) const { return _entries.contains(url); }
    // Whether the cached decode serves the box.
    bool serves(const QUrl& url, const QSize& box) const;
    // The picture's own size, or an invalid size when nothing is cached.
    QSize originalSize(const QUrl& url) const;
    // The encoded picture kept beside a decode smaller than the picture; empty otherwise.
    QByteArray encoded(const QUrl& url) const;
    int shownCount(const QUrl& url) const;
    int releasedCount() const { return static_cast<int>(_released.size()); }
    qint64 releasedBytes() const { return _releasedBytes; }
    int size() const { return static_cast<int>(_entries.size()); }
    // Downloads started since the start (a decode again from a kept picture is none).
    int fetchCount() const { return _fetches; }
    // Forgets everything (tests start each case from an empty cache).
    void clear();

private:
    struct Entry {
        platform::display::TexturePtr texture;
        int shown = 0;
        QSize original;
        // Only beside a decode smaller than the picture.
        QByteArray encoded;
    };
    struct Fetch {
        std::shared_ptr<platform::runtime::PictureLoader> loader;
        std::vector<Arrival> waiting;
    };
    static bool serves(const Entry& entry, const QSize& box);
    void store(const QUrl& url, Entry entry);
    void finish(const QUrl& url, const platform::runtime::PictureEvent* picture, const QString& error);
    void trim();
    void markReleased(const QUrl& url);
    void unmarkReleased(const QUrl& url);
    qint64 bytesOf(const QUrl& url) const;

    QHash<QUrl, Entry> _entries;
    // Released addresses, oldest first.
    std::list<QUrl> _released;
    qint64 _releasedBytes = 0;
    QHash<QUrl, std::shared_ptr<Fetch>> _fetches_running;
    int _fetches = 0;
};

// An image loader whose pictures come from the shared TextureCache: a cached address shows at
// once, without loading; a loader that gets another source, or is disposed, releases its texture
// to the cache and never frees it.
class CachedImageLoader : public platform::ui::ImageLoader {
public:
    CachedImageLoader();
    ~CachedImageLoader() override;

    void setSource(const QUrl& url);
    void setSource(const platform::display::TexturePtr& texture);
    void clearSource();
    // The address shown or being loaded.
    const QUrl& source() const { return _source; }
    // The box, in stage pixels, that the picture is drawn into (fitting it, keeping its
    // proportions): pictures are decoded no larger than it shows in the window's pixels. Empty
    // (the default): at their own size, for loaders that take their size from the picture. Set
    // before the source.
    void setDecodeBox(const QSize& box) { _box = box; }
    const QSize& decodeBox() const { return _box; }
    // The box in the window's pixels: the size pictures are decoded to fit; empty for none.
    QSize decodeSize() const;

    void dispose() override;

private:
    void releaseCached();
    void fetch(const QUrl& url);
    void arrived(const QUrl& url, const QString& error);

    QUrl _source;
    // The address whose texture this loader counts in the cache.
    QUrl _held;
    QSize _box;
    bool _decodedAgain = false;
};

using CachedImageLoaderPtr = std::shared_ptr<CachedImageLoader>;

} // namespace dravik
