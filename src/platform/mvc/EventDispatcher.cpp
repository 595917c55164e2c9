/*
 * Delivers events at once to listeners kept in one list per type, sorted by priority. A dispatch
 * walks a copy of the list whose entries are shared, so removal both erases an entry and sets its
 * removed flag, which a running dispatch reads. ListenerGroup records the type and id of what it
 * adds and holds its dispatcher weakly, so it can clean up without keeping it alive.
 */
#include "platform/mvc/EventDispatcher.h"

#include "platform/logging/Log.h"

#include <algorithm>

namespace platform::mvc {

EventDispatcher::~EventDispatcher()
{
    removeAllListeners();
}

ListenerId EventDispatcher::addEventListener(const QString& type, Listener listener, int priority)
{
    auto entry = std::make_shared<Entry>(Entry { _nextId++, priority, std::move(listener) });
    auto& list = _listeners[type];
    // Stops at the first lower priority, so equal ones keep registration order: with 5, 0, 0 in
    // the list, a new 5 goes in second and a new 0 last.
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    const ListenerId id = entry->id;
    list.insert(pos, std::move(entry));
    return id;
}

void EventDispatcher::removeEventListener(const QString& type, ListenerId id)
{
    auto it = _listeners.find(type);
    if (it == _listeners.end())
        return;
    auto& list = it.value();
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->id == id) {
            (*e)->removed = true;
            list.erase(e);
            break;
        }
    }
    if (list.empty())
        _listeners.erase(it);
}

bool EventDispatcher::hasEventListener(const QString& type) const
{
    auto it = _listeners.constFind(type);
    return it != _listeners.constEnd() && !it.value().empty();
}

int EventDispatcher::listenerCount(const QString& type) const
{
    auto it = _listeners.constFind(type);
    return it == _listeners.constEnd() ? 0 : static_cast<int>(it.value().size());
}

void EventDispatcher::removeAllListeners()
{
    // Clearing alone would not stop a dispatch in progress, whose snapshot still owns the entries.
    for (auto& list : _listeners)
        for (auto& e : list)
            e->removed = true;
    _listeners.clear();
}

bool EventDispatcher::dispatchEvent(const EventPtr& event)
{
    if (!event)
        return true;
    auto it = _listeners.constFind(event->type());
    if (it == _listeners.constEnd())
        return true;
    const std::vector<std::shared_ptr<Entry>> snapshot = it.value();
    // Keep the event alive for the whole dispatch, whatever the listeners do with their copies.
    const EventPtr hold = event;
    bool ok = true;
    for (const auto& entry : snapshot) {
        if (entry->removed)
            continue;
        // The guard stands left of && because a false ok there would short-circuit and skip the
        // remaining listeners.
        ok = logging::guard("event listener", [&] { entry->listener(hold); }) && ok;
    }
    return ok;
}

ListenerGroup::ListenerGroup(std::shared_ptr<IEventDispatcher> dispatcher)
    : _dispatcher(std::move(dispatcher))
{
}

ListenerGroup::~ListenerGroup()
{
    clear();
}

void ListenerGroup::setDispatcher(std::shared_ptr<IEventDispatcher> dispatcher)
{
    // The stored ids belong to the old dispatcher. Each EventDispatcher counts from 1, so on a new
    // one they could remove another owner's listener.
    clear();
    _dispatcher = std::move(dispatcher);
}

ListenerId ListenerGroup::add(const QString& type, Listener listener)
{
    auto d = _dispatcher.lock();
    if (!d)
        return 0;
    const ListenerId id = d->addEventListener(type, std::move(listener));
    _ids.emplace_back(type, id);
    return id;
}

void ListenerGroup::remove(const QString& type)
{
    auto d = _dispatcher.lock();
    for (auto it = _ids.begin(); it != _ids.end();) {
        if (it->first == type) {
            if (d)
                d->removeEventListener(it->first, it->second);
            it = _ids.erase(it);
        } else {
            ++it;
        }
    }
}

void ListenerGroup::clear()
{
    if (auto d = _dispatcher.lock())
        for (const auto& [type, id] : _ids)
            d->removeEventListener(type, id);
    _ids.clear();
}

} // namespace platform::mvc
