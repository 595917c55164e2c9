#include "dravik/view/components/CachedImageLoader.h"

#include "platform/display/Event.h"
#include "platform/logging/Log.h"

#include <QTimer>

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

void TextureCache::store(const QUrl& url, const display::TexturePtr& texture)
{
    if (_entries.contains(url))
        return;
    _entries.insert(url, Entry { texture, 0 });
    markReleased(url);
}

qint64 TextureCache::bytesOf(const QUrl& url) const
{
    auto it = _entries.find(url);
    return it == _entries.end() || !it->texture ? 0 : it->texture->image().sizeInBytes();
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

void TextureCache::fetch(const QUrl& url, Arrival arrival)
{
    if (_entries.contains(url)) {
        // Answered later all the same, so callers see one order whatever the cache holds.
        QTimer::singleShot(0, [arrival = std::move(arrival), texture = _entries.value(url).texture] {
            arrival(texture, {});
        });
        return;
    }
    auto running = _fetches_running.value(url);
    if (running) {
        running->waiting.push_back(std::move(arrival));
        return;
    }
    auto fetch = std::make_shared<Fetch>();
    fetch->loader = std::make_shared<runtime::PictureLoader>();
    fetch->waiting.push_back(std::move(arrival));
    _fetches_running.insert(url, fetch);
    ++_fetches;
    fetch->loader->addEventListener(runtime::PictureEvent::COMPLETE, [url](const mvc::EventPtr& e) {
        auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
        if (picture)
            TextureCache::shared().finish(url, display::Texture::fromImage(picture->image()), {});
    });
    fetch->loader->addEventListener(runtime::PictureEvent::IO_ERROR, [url](const mvc::EventPtr& e) {
        auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
        TextureCache::shared().finish(url, nullptr, picture ? picture->errorText() : QStringLiteral("load failed"));
    });
    fetch->loader->load(url);
}

void TextureCache::finish(const QUrl& url, const display::TexturePtr& texture, const QString& error)
{
    auto fetch = _fetches_running.take(url);
    if (!fetch)
        return;
    if (texture)
        store(url, texture);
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
    if (auto texture = TextureCache::shared().acquire(url)) {
        _held = url;
        ImageLoader::setSource(texture);
        return;
    }
    ImageLoader::clearSource();
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    TextureCache::shared().fetch(url, [weak, url](const display::TexturePtr&, const QString& error) {
        if (auto self = std::static_pointer_cast<CachedImageLoader>(weak.lock()))
            self->arrived(url, error);
    });
}

void CachedImageLoader::arrived(const QUrl& url, const QString& error)
{
    if (url != _source || !_held.isEmpty() || isDisposed())
        return;
    if (auto texture = TextureCache::shared().acquire(url)) {
        _held = url;
        showArrived(texture);
        return;
    }
    dispatchEventWith(display::Event::IO_ERROR, false, error);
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
