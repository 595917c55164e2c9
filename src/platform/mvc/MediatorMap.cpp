/*
 * Makes a mediator when a source reports a mapped view and ends it when the view leaves. Mediators
 * are stored under the view's address, so both notifications must pass the same one. A mediator
 * enters the map before initialize() and leaves it before destroy(), so calls back into the map
 * from either see the current state.
 */
#include "platform/mvc/MediatorMap.h"

#include "platform/logging/Log.h"

namespace platform::mvc {

MediatorMap::MediatorMap(Injector& injector)
    : _injector(injector)
{
}

MediatorMap::~MediatorMap()
{
    unwatch();
    auto mediators = std::move(_mediators);
    _mediators.clear();
    for (auto& [view, mediator] : mediators)
        mediator->teardown();
}

void MediatorMap::watch(IViewLifecycleSource& source)
{
    unwatch();
    _source = &source;
    // Registered before the walk, so views arriving during it can be reported too; one reported
    // twice gets a single mediator, as viewAdded() ignores known views.
    source.setViewLifecycleListener(this);
    source.forEachViewOnStage([this](const std::shared_ptr<void>& view, const std::type_info& type) {
        viewAdded(view, type);
    });
}

void MediatorMap::unwatch()
{
    if (_source)
        _source->setViewLifecycleListener(nullptr);
    _source = nullptr;
}

bool MediatorMap::isMapped(const std::type_info& type) const
{
    return _factories.count(std::type_index(type)) > 0;
}

void MediatorMap::viewAdded(const std::shared_ptr<void>& view, const std::type_info& type)
{
    if (!view || _mediators.count(view.get()))
        return;
    auto factory = _factories.find(std::type_index(type));
    if (factory == _factories.end())
        return;
    // If the factory throws, nothing is stored; if initialize() throws, the mediator stays until
    // its view leaves.
    logging::guard("mediator creation", [&] {
        std::shared_ptr<Mediator> mediator = factory->second(_injector, view);
        _mediators[view.get()] = mediator;
        mediator->initialize();
    });
}

void MediatorMap::viewRemoved(const void* view)
{
    auto it = _mediators.find(view);
    if (it == _mediators.end())
        return;
    // This pointer keeps the mediator alive through both calls below after the map has let go of
    // it.
    std::shared_ptr<Mediator> mediator = std::move(it->second);
    _mediators.erase(it);
    logging::guard("mediator destroy", [&] { mediator->destroy(); });
    mediator->teardown();
}

std::shared_ptr<Mediator> MediatorMap::mediatorOf(const void* view) const
{
    auto it = _mediators.find(view);
    return it == _mediators.end() ? nullptr : it->second;
}

} // namespace platform::mvc
