#pragma once

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::mvc {

// Serves one view while it is on the display list. Listeners added through it are removed when
// the mediator goes, and a handler that is running keeps its mediator alive until it returns.
class Mediator : public std::enable_shared_from_this<Mediator> {
public:
    explicit Mediator(Injector& injector);
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;
    virtual ~Mediator();

    virtual void initialize() { }
    // Called when the view leaves, before the listeners are removed.
    virtual void destroy() { }

    const std::shared_ptr<IEventDispatcher>& eventDispatcher() const { return _bus; }

    // Called by the map; safe to call twice.
    void teardown();

protected:
    void addContextListener(const QString& type, std::function<void(const EventPtr&)> handler);
    template <class E>
    void addContextListener(const QString& type, std::function<void(const std::shared_ptr<E>&)> handler)
    {
        addContextListener(type, [handler = std::move(handler)](const EventPtr& e) {
            if (auto typed = std::dynamic_pointer_cast<E>(e))
                handler(typed);
        });
    }
    void removeContextListener(const QString& type);
    bool dispatch(const EventPtr& event);
    // Work to undo when the mediator goes (view listeners, timers).
    void onTeardown(std::function<void()> undo);
    // Wraps a callback so that it runs only until the mediator is torn down, holding the mediator
    // meanwhile. Usable from the constructor on.
    std::function<void(const EventPtr&)> guarded(std::function<void(const EventPtr&)> handler);

private:
    std::shared_ptr<IEventDispatcher> _bus;
    ListenerGroup _contextListeners;
    std::vector<std::function<void()>> _undo;
    bool _tornDown = false;
    // Expires at teardown; callbacks test it before they touch the mediator.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace platform::mvc
