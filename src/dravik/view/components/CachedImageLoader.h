#pragma once

#include "platform/runtime/PictureLoader.h"
#include "platform/ui/ImageLoader.h"

#include <QHash>
#include <QUrl>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace dravik {

// The decoded pictures that every CachedImageLoader shares, by source URL. A texture that a
// loader shows is counted and never freed; one that no loader shows stays for re-use, and past
// MAX_RELEASED of those, or past MAX_RELEASED_BYTES of their pixels, the one released longest ago
// is dropped (full-screen pictures are megabytes each, so the count alone would not bound memory).
// One address is fetched once, however many loaders ask for it while it loads.
class TextureCache {
public:
    static constexpr int MAX_RELEASED = 30;
    static constexpr qint64 MAX_RELEASED_BYTES = 64LL * 1024 * 1024;
    using Arrival = std::function<void(const platform::display::TexturePtr& texture, const QString& error)>;

    static TextureCache& shared();

    // The cached texture, now counted as shown by one more loader, or none.
    platform::display::TexturePtr acquire(const QUrl& url);
    // One loader shows it no longer.
    void release(const QUrl& url);
    // Fetches the address (or joins its running fetch); the answer comes later, never within the
    // call. Whoever answers takes the texture through acquire().
    void fetch(const QUrl& url, Arrival arrival);

    bool contains(const QUrl& url) const { return _entries.contains(url); }
    int shownCount(const QUrl& url) const;
    int releasedCount() const { return static_cast<int>(_released.size()); }
    qint64 releasedBytes() const { return _releasedBytes; }
    int size() const { return static_cast<int>(_entries.size()); }
    // Fetches started since the start (each is one download).
    int fetchCount() const { return _fetches; }
    // Forgets everything (tests start each case from an empty cache).
    void clear();

private:
    struct Entry {
        platform::display::TexturePtr texture;
        int shown = 0;
    };
    struct Fetch {
        std::shared_ptr<platform::runtime::PictureLoader> loader;
        std::vector<Arrival> waiting;
    };
    void store(const QUrl& url, const platform::display::TexturePtr& texture);
    void finish(const QUrl& url, const platform::display::TexturePtr& texture, const QString& error);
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

    void dispose() override;

private:
    void releaseCached();
    void arrived(const QUrl& url, const QString& error);

    QUrl _source;
    // The address whose texture this loader counts in the cache.
    QUrl _held;
};

using CachedImageLoaderPtr = std::shared_ptr<CachedImageLoader>;

} // namespace dravik
