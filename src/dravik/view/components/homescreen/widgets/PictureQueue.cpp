/*
 * Holds back picture requests until the page opens its queue, then runs them in page order. A
 * QueuedPicture records the address it wants and asks through askForPicture(), which finds the
 * queue by walking up the display tree. Since a request may run much later, it compares its
 * address with the wanted one before it touches the loader.
 */
#include "dravik/view/components/homescreen/widgets/PictureQueue.h"

#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/logging/Log.h"

#include <algorithm>

namespace dravik {

void PictureQueue::ask(int widget, int tile, const QUrl& url, Start start)
{
    if (!start)
        return;
    if (_open || TextureCache::shared().contains(url)) {
        start();
        return;
    }
    _waiting.push_back({ widget, tile, std::move(start) });
}

void PictureQueue::open()
{
    if (_open)
        return;
    _open = true;
    // The list is taken out and _open set before anything runs, so a start that asks for another
    // picture is served at once and cannot disturb this loop. Requests (1,0), (0,2), (0,1) run as
    // (0,1), (0,2), (1,0); equal places keep the order they were asked in.
    auto waiting = std::exchange(_waiting, {});
    std::stable_sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) {
        return a.widget != b.widget ? a.widget < b.widget : a.tile < b.tile;
    });
    for (const auto& w : waiting)
        platform::logging::guard("home picture request", [&] { w.start(); });
}

void askForPicture(const platform::display::DisplayObject& asker, int tile, const QUrl& url, PictureQueue::Start start)
{
    for (const platform::display::DisplayObject* o = &asker; o; o = o->parent()) {
        // Only the nearest widget counts: if it has no queue, the search ends and the request runs
        // at once.
        if (const auto* widget = dynamic_cast<const HomeScreenWidget*>(o)) {
            if (const auto& queue = widget->pictureQueue()) {
                queue->ask(widget->placeIndex(), tile, url, std::move(start));
                return;
            }
            break;
        }
    }
    if (start)
        start();
}

QueuedPicture::QueuedPicture(const std::shared_ptr<CachedImageLoader>& loader)
    : _loader(loader)
{
}

void QueuedPicture::setSource(const platform::display::DisplayObject& asker, int tile, const QUrl& url)
{
    if (url.isEmpty()) {
        clearSource();
        return;
    }
    const auto loader = _loader.lock();
    // Asking again for the wanted address does nothing; to ask anew, clearSource() must come
    // first.
    if (!loader || url == *_wanted)
        return;
    *_wanted = url;
    if (loader->source() != url)
        loader->clearSource();
    // The wanted address has to be set before this call, because start may run inside it. The weak
    // pointers keep a waiting request from holding the loader or the wanted address alive. If B is
    // wanted after A, A's start finds B and does nothing.
    askForPicture(asker, tile, url, [weak = _loader, wanted = std::weak_ptr<QUrl>(_wanted), url] {
        const auto still = wanted.lock();
        if (const auto loader = weak.lock(); loader && still && *still == url && !loader->isDisposed())
            loader->setSource(url);
    });
}

// Emptying the wanted address also cancels a request still waiting in the queue, as its comparison
// then fails.
void QueuedPicture::clearSource()
{
    *_wanted = QUrl();
    if (const auto loader = _loader.lock())
        loader->clearSource();
}

} // namespace dravik
