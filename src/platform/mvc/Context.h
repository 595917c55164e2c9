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

    // The display list the mediator map follows.
    void setContextView(IViewLifecycleSource* view);
    IViewLifecycleSource* contextView() const { return _contextView; }

private:
    std::shared_ptr<Injector> _injector;
    std::shared_ptr<EventDispatcher> _bus;
    std::shared_ptr<CommandMap> _commandMap;
    std::shared_ptr<MediatorMap> _mediatorMap;
    std::shared_ptr<ViewProcessorMap> _viewProcessorMap;
    std::shared_ptr<FrameworkLogger> _frameworkLogger;
    IViewLifecycleSource* _contextView = nullptr;
};

} // namespace platform::mvc
