#include "dravik/view/components/CachedImageLoader.h"

#include "platform/display/Event.h"
#include "platform/logging/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StageHost.h"

#include <QTimer>

#include <algorithm>

namespace dravik {

using namespace platform;

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

display::TexturePtr TextureCache::acquire(const QUrl& url)
{
    auto it = _entries.find(url);
    if (it == _entries.end())
        return nullptr;
    if (it->shown++ == 0)
        unmarkReleased(url);
    return it->texture;
}

display::TexturePtr TextureCache::acquire(const QUrl& url, const QSize& box)
{
    return serves(url, box) ? acquire(url) : nullptr;
}

bool TextureCache::serves(const Entry& entry, const QSize& box)
{
    if (!entry.texture)
        return false;
    // Kept encoded only beside a smaller decode: without it the texture is the picture itself.
    if (entry.encoded.isEmpty())
        return true;
    if (box.isEmpty())
        return false;
    const QSize wanted = runtime::PictureLoader::fitted(entry.original, box);
    return entry.texture->width() + 1 >= wanted.width() && entry.texture->height() + 1 >= wanted.height();
}

bool TextureCache::serves(const QUrl& url, const QSize& box) const
{
    auto it = _entries.find(url);
    return it != _entries.end() && serves(*it, box);
}

QSize TextureCache::originalSize(const QUrl& url) const
{
    auto it = _entries.find(url);
    return it == _entries.end() ? QSize() : it->original;
}

QByteArray TextureCache::encoded(const QUrl& url) const
{
    auto it = _entries.find(url);
    return it == _entries.end() ? QByteArray() : it->encoded;
}

void TextureCache::release(const QUrl& url)
{
    auto it = _entries.find(url);
    if (it == _entries.end() || it->shown == 0)
        return;
    if (--it->shown == 0) {
        markReleased(url);
        trim();
    }
}

int TextureCache::shownCount(const QUrl& url) const
{
    auto it = _entries.find(url);
    return it == _entries.end() ? 0 : it->shown;
}

void TextureCache::store(const QUrl& url, Entry entry)
{
    auto it = _entries.find(url);
    if (it == _entries.end()) {
        _entries.insert(url, std::move(entry));
        markReleased(url);
        return;
    }
    // A decode never shrinks: what holds the larger one keeps being served.
    if (!entry.texture || (it->texture && entry.texture->width() * entry.texture->height()
                                              <= it->texture->width() * it->texture->height()))
        return;
    const bool released = it->shown == 0;
    if (released)
        _releasedBytes -= bytesOf(url);
    it->texture = std::move(entry.texture);
    it->original = entry.original;
    it->encoded = std::move(entry.encoded);
    if (released)
        _releasedBytes += bytesOf(url);
}

qint64 TextureCache::bytesOf(const QUrl& url) const
{
    auto it = _entries.find(url);
    if (it == _entries.end())
        return 0;
    return (it->texture ? it->texture->image().sizeInBytes() : 0) + it->encoded.size();
}

void TextureCache::markReleased(const QUrl& url)
{
    _released.push_back(url);
    _releasedBytes += bytesOf(url);
}

void TextureCache::unmarkReleased(const QUrl& url)
{
    _released.remove(url);
    _releasedBytes -= bytesOf(url);
}

void TextureCache::trim()
{
    // The newest released picture stays even when it alone is over the byte budget.
    while (static_cast<int>(_released.size()) > MAX_RELEASED
           || (_releasedBytes > MAX_RELEASED_BYTES && _released.size() > 1)) {
        const QUrl oldest = _released.front();
        _releasedBytes -= bytesOf(oldest);
        _released.pop_front();
        _entries.remove(oldest);
    }
}

void TextureCache::fetch(const QUrl& url, Arrival arrival, const QSize& box)
{
    auto cached = _entries.find(url);
    if (cached != _entries.end() && serves(*cached, box)) {
        // Answered later all the same, so callers see one order whatever the cache holds.
        QTimer::singleShot(0, [arrival = std::move(arrival), texture = cached->texture] { arrival(texture, {}); });
        return;
    }
    auto running = _fetches_running.value(url);
    if (running) {
        // Decoded for the largest box of those waiting, when its decoding has not started yet.
        QSize& fit = running->loader->fitInto;
        fit = fit.isEmpty() || box.isEmpty() ? QSize() : fit.expandedTo(box);
        running->waiting.push_back(std::move(arrival));
        return;
    }
    auto fetch = std::make_shared<Fetch>();
    fetch->loader = std::make_shared<runtime::PictureLoader>();
    fetch->loader->fitInto = box;
    fetch->waiting.push_back(std::move(arrival));
    _fetches_running.insert(url, fetch);
    fetch->loader->addEventListener(runtime::PictureEvent::COMPLETE, [url](const mvc::EventPtr& e) {
        auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
        if (picture)
            TextureCache::shared().finish(url, picture.get(), {});
    });
    fetch->loader->addEventListener(runtime::PictureEvent::IO_ERROR, [url](const mvc::EventPtr& e) {
        auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
        TextureCache::shared().finish(url, nullptr, picture ? picture->errorText() : QStringLiteral("load failed"));
    });
    // A decode too small for the box: decoded again from the picture it keeps, not downloaded.
    if (cached != _entries.end() && !cached->encoded.isEmpty()) {
        fetch->loader->loadBytes(cached->encoded, url);
        return;
    }
    ++_fetches;
    fetch->loader->load(url);
}

void TextureCache::finish(const QUrl& url, const runtime::PictureEvent* picture, const QString& error)
{
    auto fetch = _fetches_running.take(url);
    if (!fetch)
        return;
    display::TexturePtr texture;
    if (picture) {
        texture = display::Texture::fromImage(picture->image());
        store(url, Entry { texture, 0, picture->originalSize(), picture->encoded() });
        // What the cache serves: a larger decode kept from before stays.
        texture = _entries.value(url).texture;
    }
    // Each waiter that still wants the picture counts itself in; the others leave it released.
    for (const auto& arrival : fetch->waiting)
        arrival(texture, error);
    trim();
    // The loader is inside its own dispatch: let it go once that has returned.
    QTimer::singleShot(0, [loader = fetch->loader] { (void)loader; });
}

void TextureCache::clear()
{
    _entries.clear();
    _released.clear();
    _releasedBytes = 0;
    for (const auto& f : std::as_const(_fetches_running))
        f->loader->cancel();
    _fetches_running.clear();
    _fetches = 0;
}

CachedImageLoader::CachedImageLoader() = default;

CachedImageLoader::~CachedImageLoader()
{
    releaseCached();
}

void CachedImageLoader::releaseCached()
{
    if (_held.isEmpty())
        return;
    TextureCache::shared().release(_held);
    _held = QUrl();
}

void CachedImageLoader::setSource(const QUrl& url)
{
    if (url == _source && (!_held.isEmpty() || !url.isEmpty()))
        return;
    releaseCached();
    _source = url;
    if (url.isEmpty()) {
        ImageLoader::clearSource();
        return;
    }
    _decodedAgain = false;
    if (auto texture = TextureCache::shared().acquire(url, decodeSize())) {
        _held = url;
        ImageLoader::setSource(texture);
        return;
    }
    ImageLoader::clearSource();
    fetch(url);
}

void CachedImageLoader::fetch(const QUrl& url)
{
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    TextureCache::shared().fetch(url, [weak, url](const display::TexturePtr&, const QString& error) {
        if (auto self = std::static_pointer_cast<CachedImageLoader>(weak.lock()))
            self->arrived(url, error);
    }, decodeSize());
}

void CachedImageLoader::arrived(const QUrl& url, const QString& error)
{
    if (url != _source || !_held.isEmpty() || isDisposed())
        return;
    auto& cache = TextureCache::shared();
    auto texture = cache.acquire(url, decodeSize());
    // Joined a fetch whose decoding had begun for a smaller box: once more, for this one.
    if (!texture && cache.contains(url) && !_decodedAgain) {
        _decodedAgain = true;
        fetch(url);
        return;
    }
    if (!texture)
        texture = cache.acquire(url);
    if (texture) {
        _held = url;
        showArrived(texture);
        return;
    }
    dispatchEventWith(display::Event::IO_ERROR, false, error);
}

QSize CachedImageLoader::decodeSize() const
{
    if (_box.isEmpty())
        return {};
    // In the pixels of the window that shows the stage (fewer than the stage's on a desktop
    // window smaller than the device).
    double scale = 1;
    if (auto* runtime = platform::runtime::Runtime::instance())
        scale = runtime->host().scale();
    return { std::max(1, qRound(_box.width() * scale)), std::max(1, qRound(_box.height() * scale)) };
}

void CachedImageLoader::setSource(const display::TexturePtr& texture)
{
    releaseCached();
    _source = QUrl();
    ImageLoader::setSource(texture);
}

void CachedImageLoader::clearSource()
{
    releaseCached();
    _source = QUrl();
    ImageLoader::clearSource();
}

void CachedImageLoader::dispose()
{
    releaseCached();
    ImageLoader::dispose();
}

} // namespace dravik
