/*
 * Keeps one process-wide list of shown pop-ups, each entry pairing a weakly held pop-up with its
 * overlay and listener ids. addPopUp puts the overlay and then the pop-up into the root, lets fit
 * size and centre them, and listens for REMOVED so that forget drops the entry and its overlay. A
 * pop-up can also die or be disposed without that event, so sweep clears such entries before the
 * list is counted, added to or asked for its top. The root is held weakly too and must be set
 * before a pop-up can be shown.
 */
#include "platform/ui/PopUpManager.h"

#include "platform/display/Stage.h"
#include "platform/logging/Log.h"
#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ToolkitGlobals.h"

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

struct PopUpManager::Entry {
    std::weak_ptr<display::DisplayObject> popUp;
    // Compared but not dereferenced, so it still finds the entry once the pop-up itself is gone.
    const display::DisplayObject* identity = nullptr;
    display::DisplayObjectPtr overlay;
    bool centered = false;
    mvc::ListenerId removedId = 0;
    mvc::ListenerId resizeId = 0;
};

namespace {
std::weak_ptr<display::DisplayObjectContainer>& rootRef()
{
    static std::weak_ptr<display::DisplayObjectContainer> root;
    return root;
}

// A root that is a layer reports its stage's size; its own size counts when it is not on a stage,
// and a null root gives an empty size.
QSizeF roomOf(const std::shared_ptr<display::DisplayObjectContainer>& root)
{
    if (auto* stage = dynamic_cast<display::Stage*>(root.get()))
        return { stage->stageWidth(), stage->stageHeight() };
    if (root && root->stage())
        return { root->stage()->stageWidth(), root->stage()->stageHeight() };
    return root ? QSizeF(root->width(), root->height()) : QSizeF();
}
}

std::vector<std::shared_ptr<PopUpManager::Entry>>& PopUpManager::entries()
{
    static std::vector<std::shared_ptr<Entry>> list;
    return list;
}

void PopUpManager::setRoot(const std::shared_ptr<display::DisplayObjectContainer>& root)
{
    rootRef() = root;
}

std::shared_ptr<display::DisplayObjectContainer> PopUpManager::root()
{
    return rootRef().lock();
}

// The overlay has to cover the stage even when the root is a shifted layer: with an unscaled layer
// at (20, 10), the stage's corner is (-20, -10) in the layer, and the overlay goes there.
void PopUpManager::fit(Entry& entry)
{
    auto r = root();
    const QSizeF room = roomOf(r);
    if (entry.overlay) {
        entry.overlay->setWidth(room.width());
        entry.overlay->setHeight(room.height());
        entry.overlay->setPosition(0, 0);
        if (r && r->stage() && r.get() != r->stage()) {
            const QPointF origin = r->globalToLocal(QPointF(0, 0));
            entry.overlay->setPosition(origin.x(), origin.y());
        }
    }
    if (entry.centered)
        if (auto p = entry.popUp.lock())
            centerPopUp(p);
}

display::DisplayObjectPtr PopUpManager::addPopUp(const display::DisplayObjectPtr& popUp, bool isModal, bool isCentered,
                                                 OverlayFactory overlayFactory)
{
    auto r = root();
    if (!popUp)
        return nullptr;
    if (!r) {
        logging::Log::getLogger().error(QStringLiteral("Pop-up manager has no root: pop-up not shown"));
        return popUp;
    }
    sweep();
    // Showing a pop-up again takes its old entry and overlay out first, so it has one entry and
    // moves to the top.
    if (isPopUp(popUp.get()))
        removePopUp(popUp);
    auto entry = std::make_shared<Entry>();
    entry->popUp = popUp;
    entry->identity = popUp.get();
    entry->centered = isCentered;
    if (isModal) {
        entry->overlay = overlayFactory ? overlayFactory() : nullptr;
        if (!entry->overlay)
            entry->overlay = ToolkitGlobals::createPopUpOverlay();
        // Added before the pop-up, so it lies under it but over the earlier pop-ups.
        r->addChild(entry->overlay);
    }
    entries().push_back(entry);
    r->addChild(popUp);
    // Centring needs the final size, which a control has after validating.
    if (auto* c = dynamic_cast<Control*>(popUp.get()))
        c->validate();
    fit(*entry);
    // However the pop-up leaves its parent, its overlay leaves with it.
    const display::DisplayObject* identity = popUp.get();
    // The raw address is captured because a shared pointer held by the pop-up's own listener would
    // keep the pop-up alive.
    entry->removedId = popUp->addEventListener(display::Event::REMOVED, [identity](const mvc::EventPtr&) {
        forget(identity);
    });
    if (auto* c = dynamic_cast<Control*>(popUp.get())) {
        std::weak_ptr<Entry> weakEntry = entry;
        entry->resizeId = c->addEventListener(display::Event::RESIZE, [weakEntry](const mvc::EventPtr&) {
            if (auto e = weakEntry.lock())
                fit(*e);
        });
    }
    return popUp;
}

void PopUpManager::forget(const display::DisplayObject* popUp)
{
    auto& list = entries();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->identity == popUp; });
    if (it == list.end())
        return;
    // This copy keeps the entry alive after the erase. Erasing comes first so that code run by the
    // overlay's removal no longer finds the entry.
    std::shared_ptr<Entry> entry = *it;
    list.erase(it);
    if (entry->overlay)
        entry->overlay->removeFromParent(true);
    // Without this, a pop-up shown again would still carry the listeners of its earlier showing.
    if (auto p = entry->popUp.lock()) {
        p->removeEventListener(display::Event::REMOVED, entry->removedId);
        if (entry->resizeId)
            p->removeEventListener(display::Event::RESIZE, entry->resizeId);
    }
}

void PopUpManager::sweep()
{
    // Pop-ups disposed in place, or gone without a removal, take their overlays along.
    std::vector<const display::DisplayObject*> gone;
    // Collected first because forget erases from the list this loop walks; the strong pointers
    // keep disposed pop-ups alive until they are detached.
    std::vector<display::DisplayObjectPtr> disposed;
    for (const auto& e : entries()) {
        auto p = e->popUp.lock();
        if (!p || p->isDisposed() || !p->parent())
            gone.push_back(e->identity);
        if (p && p->isDisposed() && p->parent())
            disposed.push_back(p);
    }
    for (const auto* g : gone)
        forget(g);
    for (const auto& p : disposed)
        p->removeFromParent();
}

void PopUpManager::removePopUp(const display::DisplayObjectPtr& popUp, bool dispose)
{
    if (!popUp)
        return;
    // Asked before forget, which deletes the entry the answer depends on.
    const bool known = isPopUp(popUp.get());
    forget(popUp.get());
    if (known || popUp->parent())
        popUp->removeFromParent(dispose);
    else if (dispose)
        popUp->dispose();
}

bool PopUpManager::isPopUp(const display::DisplayObject* popUp)
{
    const auto& list = entries();
    // An expired entry does not count, since a new object may have been given the dead one's
    // address.
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e->identity == popUp && !e->popUp.expired(); });
}

bool PopUpManager::isTopLevelPopUp(const display::DisplayObject* popUp)
{
    sweep();
    const auto& list = entries();
    return !list.empty() && list.back()->identity == popUp;
}

void PopUpManager::centerPopUp(const display::DisplayObjectPtr& popUp)
{
    auto r = root();
    if (!popUp || !r)
        return;
    const QSizeF room = roomOf(r);
    const double w = li::width(popUp.get());
    const double h = li::height(popUp.get());
    QPointF origin(0, 0);
    if (r->stage() && r.get() != r->stage())
        origin = r->globalToLocal(QPointF(0, 0));
    // In an 800 by 600 room a 300 by 200 pop-up lands at (250, 200) from the origin; one larger
    // than the room gets a negative offset and overhangs both sides equally.
    li::moveTo(popUp.get(), origin.x() + (room.width() - w) / 2, origin.y() + (room.height() - h) / 2);
}

int PopUpManager::popUpCount()
{
    sweep();
    return static_cast<int>(entries().size());
}

display::DisplayObjectPtr PopUpManager::overlayFor(const display::DisplayObject* popUp)
{
    for (const auto& e : entries())
        if (e->identity == popUp)
            return e->overlay;
    return nullptr;
}

void PopUpManager::removeAllPopUps(bool dispose)
{
    // Gathered into a separate list because each removePopUp changes the entries.
    std::vector<display::DisplayObjectPtr> all;
    for (const auto& e : entries())
        if (auto p = e->popUp.lock())
            all.push_back(p);
    for (const auto& p : all)
        removePopUp(p, dispose);
    entries().clear();
}

} // namespace platform::ui
