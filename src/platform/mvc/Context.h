#pragma once

#include "platform/mvc/CommandMap.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/FrameworkLogger.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"
#include "platform/mvc/ViewLifecycle.h"

#include <memory>

namespace platform::mvc {

// Owns the bus, the injector and the maps, and offers them to everything it injects.
// Configurations are made from the injector and configured at once, in the order asked.
// It ends its mediators first, then the singletons (the last made first), then the rest.
class Context {
public:
    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    Injector& injector() { return *_injector; }
    const std::shared_ptr<EventDispatcher>& bus() const { return _bus; }
    CommandMap& commandMap() { return *_commandMap; }
    MediatorMap& mediatorMap() { return *_mediatorMap; }
    ViewProcessorMap& viewProcessorMap() { return *_viewProcessorMap; }
    FrameworkLogger& frameworkLogger() { return *_frameworkLogger; }

    template <class Config>
    void configure()
    {
        auto config = Injector::instantiate<Config>(*_injector);
        config->configure();
    }

    // Initialises the context once: Config is configured with view as the context view (which it
    // may inject), then the mediator map starts following that display list, so the views already
    // on it get their mediators from the mappings the configuration made.
    template <class Config>
    void initialize(IViewLifecycleSource* view)
    {
        if (_initialized)
            return;
        _initialized = true;
        mapContextView(view);
        configure<Config>();
        if (view)
            _mediatorMap->watch(*view);
    }
    bool initialized() const { return _initialized; }

    // The display list the mediator map follows.
    void setContextView(IViewLifecycleSource* view);
    IViewLifecycleSource* contextView() const { return _contextView; }

private:
    void mapContextView(IViewLifecycleSource* view);

    std::shared_ptr<Injector> _injector;
    std::shared_ptr<EventDispatcher> _bus;
    std::shared_ptr<CommandMap> _commandMap;
    std::shared_ptr<MediatorMap> _mediatorMap;
    std::shared_ptr<ViewProcessorMap> _viewProcessorMap;
    std::shared_ptr<FrameworkLogger> _frameworkLogger;
    IViewLifecycleSource* _contextView = nullptr;
    bool _initialized = false;
    // What the injector hands out for the context: it cannot keep the context alive, and once the
    // context has gone asking for it fails instead of giving a freed object.
    std::shared_ptr<Context> _self;
};

} // namespace platform::mvc
