#pragma once

#include "platform/mvc/Event.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::mvc {

using Listener = std::function<void(const EventPtr&)>;
using ListenerId = std::uint64_t;

class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual ListenerId addEventListener(const QString& type, Listener listener, int priority = 0) = 0;
    virtual void removeEventListener(const QString& type, ListenerId id) = 0;
    virtual bool hasEventListener(const QString& type) const = 0;
    // Runs every listener of the event's type before it returns. Returns false when a listener threw.
    virtual bool dispatchEvent(const EventPtr& event) = 0;
};

// Listeners by type, called in registration order (higher priority first). Each dispatch works on a
// snapshot: a listener added meanwhile does not get the event in flight, one removed before its turn
// is skipped. A listener that throws is logged as an uncaught error; the others still run.
class EventDispatcher : public IEventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    ListenerId addEventListener(const QString& type, Listener listener, int priority = 0) override;
    void removeEventListener(const QString& type, ListenerId id) override;
    bool hasEventListener(const QString& type) const override;
    bool dispatchEvent(const EventPtr& event) override;

    void removeAllListeners();
    int listenerCount(const QString& type) const;

private:
    struct Entry {
        ListenerId id;
        int priority;
        Listener listener;
        bool removed = false;
    };
    QHash<QString, std::vector<std::shared_ptr<Entry>>> _listeners;
    ListenerId _nextId = 1;
};

// Removes the listeners it registered when it goes; owners keep one to make cleanup automatic.
class ListenerGroup {
public:
    explicit ListenerGroup(std::shared_ptr<IEventDispatcher> dispatcher = {});
    ListenerGroup(const ListenerGroup&) = delete;
    ListenerGroup& operator=(const ListenerGroup&) = delete;
    ~ListenerGroup();

    void setDispatcher(std::shared_ptr<IEventDispatcher> dispatcher);
    ListenerId add(const QString& type, Listener listener);
    void remove(const QString& type);
    void clear();

private:
    std::weak_ptr<IEventDispatcher> _dispatcher;
    std::vector<std::pair<QString, ListenerId>> _ids;
};

} // namespace platform::mvc
