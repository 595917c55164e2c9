/*
 * Builds the bus, the injector and the maps, maps them for injection, and takes them down in a
 * fixed order. The destructor first detaches the view source, so no view calls arrive while
 * objects go. It then releases the singletons while the members they may still ask for exist.
 */
#include "platform/mvc/Context.h"

#include "platform/logging/Log.h"

namespace platform::mvc {

namespace {
// The empty deleter gives the object a reference count without ownership: the pointer can expire
// but never deletes.
template <class T>
std::shared_ptr<T> unowned(T* object)
{
    return std::shared_ptr<T>(object, [](T*) {});
}
} // namespace

Context::Context()
    : _injector(std::make_shared<Injector>())
    , _bus(std::make_shared<EventDispatcher>())
    , _commandMap(std::make_shared<CommandMap>(_bus, *_injector))
    , _mediatorMap(std::make_shared<MediatorMap>(*_injector))
    , _viewProcessorMap(std::make_shared<ViewProcessorMap>())
    , _frameworkLogger(std::make_shared<FrameworkLogger>())
{
    // Lookup goes by exact key type, so the bus is mapped under its interface and its class.
    _injector->mapValue<IEventDispatcher>(_bus);
    _injector->mapValue<EventDispatcher>(_bus);
    // Held weakly: a holder of the injector keeps it whole, and the injector does not keep itself.
    _injector->mapWeakValue<Injector>(_injector);
    _injector->mapValue<CommandMap>(_commandMap);
    _injector->mapValue<MediatorMap>(_mediatorMap);
    _injector->mapValue<ViewProcessorMap>(_viewProcessorMap);
    _injector->mapValue<FrameworkLogger>(_frameworkLogger);
    _self = unowned(this);
    _injector->mapWeakValue<Context>(_self);
}

Context::~Context()
{
    _mediatorMap->unwatch();
    _injector->releaseInstances();
    // _self counts as one, so a count of 2 means one holder kept a pointer from the injector.
    if (_self.use_count() > 1)
        logging::Log::getLogger().error(QStringLiteral("The context is still held as it ends"));
    _self.reset();
}

void Context::mapContextView(IViewLifecycleSource* view)
{
    _contextView = view;
    if (view)
        _injector->mapValue<IViewLifecycleSource>(unowned(view));
}

void Context::setContextView(IViewLifecycleSource* view)
{
    mapContextView(view);
    if (view)
        _mediatorMap->watch(*view);
    else
        _mediatorMap->unwatch();
}

} // namespace platform::mvc
