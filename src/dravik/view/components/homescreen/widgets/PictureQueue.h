#pragma once

#include "platform/display/DisplayObject.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace dravik {

// The picture requests of one home page. Until the page's first frame has been drawn they wait;
// then they are made in the order of the page (widget by widget, tile by tile), so the pictures
// in view go out first. After that, and for a picture the shared texture cache already holds,
// a request is made at once.
class PictureQueue {
public:
    using Start = std::function<void()>;

    // Runs start now, or once the queue opens, in page order of (widget, tile).
    void ask(int widget, int tile, const QUrl& url, Start start);
    // Makes the waiting requests in page order; later ones run at once.
    void open();
    bool isOpen() const { return _open; }
    int waitingCount() const { return static_cast<int>(_waiting.size()); }

private:
    struct Waiting {
        int widget;
        int tile;
        Start start;
    };
    bool _open = false;
    std::vector<Waiting> _waiting;
};

using PictureQueuePtr = std::shared_ptr<PictureQueue>;

class CachedImageLoader;

// Asks for a picture on behalf of a display object inside a home page widget: through the queue
// of the widget's page, or at once outside a page (the order screens' item summary). start must
// check, when it runs, that the object still wants that picture.
void askForPicture(const platform::display::DisplayObject& asker, int tile, const QUrl& url, PictureQueue::Start start);

// A picture loader's source given through the queue of the page: the loader gets the address when
// its turn comes, unless another one was wanted meanwhile. It shows nothing while it waits.
class QueuedPicture {
public:
    explicit QueuedPicture(const std::shared_ptr<CachedImageLoader>& loader);

    void setSource(const platform::display::DisplayObject& asker, int tile, const QUrl& url);
    void clearSource();
    const QUrl& wanted() const { return *_wanted; }

private:
    std::weak_ptr<CachedImageLoader> _loader;
    std::shared_ptr<QUrl> _wanted = std::make_shared<QUrl>();
};

} // namespace dravik
