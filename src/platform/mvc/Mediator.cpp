/*
 * Ties a mediator's listeners and undo work to its lifetime. Handlers go to the bus wrapped by
 * guarded(), which tests _alive before each run. teardown() lets _alive expire first, then removes
 * the listeners and runs the undo steps, the last added first.
 */
#include "platform/mvc/Mediator.h"

#include "platform/logging/Log.h"

namespace platform::mvc {

Mediator::Mediator(Injector& injector)
    : _bus(injector.getInstance<IEventDispatcher>())
    , _contextListeners(_bus)
{
}

Mediator::~Mediator()
{
    teardown();
}

void Mediator::teardown()
{
    if (_tornDown)
        return;
    // Set before any undo step runs, so a nested teardown() returns at once and a nested
    // onTeardown() runs its work directly instead of queueing it.
    _tornDown = true;
    _alive.reset();
    _contextListeners.clear();
    auto undo = std::move(_undo);
    _undo.clear();
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        logging::guard("mediator teardown", *it);
}

void Mediator::addContextListener(const QString& type, std::function<void(const EventPtr&)> handler)
{
    if (_tornDown)
        return;
    _contextListeners.add(type, guarded(std::move(handler)));
}

void Mediator::removeContextListener(const QString& type)
{
    _contextListeners.remove(type);
}

bool Mediator::dispatch(const EventPtr& event)
{
    return _bus->dispatchEvent(event);
}

void Mediator::onTeardown(std::function<void()> undo)
{
    if (_tornDown) {
        logging::guard("mediator teardown", undo);
        return;
    }
    _undo.push_back(std::move(undo));
}

std::function<void(const EventPtr&)> Mediator::guarded(std::function<void(const EventPtr&)> handler)
{
    std::weak_ptr<bool> alive = _alive;
    Mediator* mediator = this;
    return [alive, mediator, handler = std::move(handler)](const EventPtr& e) {
        // The mediator may already be freed once _alive has expired, so its raw pointer is not
        // touched before this test.
        if (alive.expired())
            return;
        // Keeps the mediator while its handler runs, even if the handler removes its view.
        const std::shared_ptr<Mediator> hold = mediator->weak_from_this().lock();
        handler(e);
    };
}

} // namespace platform::mvc
