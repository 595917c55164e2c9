#pragma once

#include "platform/mvc/Injector.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/ViewLifecycle.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace platform::mvc {

// View class -> mediator class. A mediator Med(Injector&, std::shared_ptr<View>) is made when a view
// of exactly that class arrives on the display list and goes, with its listeners, when it leaves.
class MediatorMap : public IViewLifecycleListener {
public:
    explicit MediatorMap(Injector& injector);
    MediatorMap(const MediatorMap&) = delete;
    MediatorMap& operator=(const MediatorMap&) = delete;
    ~MediatorMap() override;

    template <class View, class Med>
    void mapView()
    {
        _factories[std::type_index(typeid(View))] = [](Injector& injector, const std::shared_ptr<void>& view) {
            std::shared_ptr<Mediator> m
                = std::make_shared<Med>(injector, std::static_pointer_cast<View>(view));
            return m;
        };
    }

    // Starts following a display list, giving mediators to the views already on it.
    void watch(IViewLifecycleSource& source);
    void unwatch();

    void viewAdded(const std::shared_ptr<void>& view, const std::type_info& type) override;
    void viewRemoved(const void* view) override;
    void sourceDestroyed() override { _source = nullptr; }

    template <class T>
    void viewAdded(const std::shared_ptr<T>& view)
    {
        viewAdded(mostDerived(view), typeid(*view));
    }
    template <class T>
    void viewRemoved(const T* view)
    {
        viewRemoved(dynamic_cast<const void*>(view));
    }

    bool isMapped(const std::type_info& type) const;
    std::shared_ptr<Mediator> mediatorOf(const void* view) const;
    template <class T>
    std::shared_ptr<Mediator> mediatorOf(const T* view) const
    {
        return mediatorOf(dynamic_cast<const void*>(view));
    }
    int mediatorCount() const { return static_cast<int>(_mediators.size()); }

private:
    using Factory = std::function<std::shared_ptr<Mediator>(Injector&, const std::shared_ptr<void>&)>;

    Injector& _injector;
    IViewLifecycleSource* _source = nullptr;
    std::unordered_map<std::type_index, Factory> _factories;
    std::unordered_map<const void*, std::shared_ptr<Mediator>> _mediators;
};

// Registers view matchers for injection; views declare no injection points, so it does nothing more.
class ViewProcessorMap {
public:
    template <class View>
    void mapMatcher()
    {
        ++_matchers;
    }
    int matcherCount() const { return _matchers; }

private:
    int _matchers = 0;
};

} // namespace platform::mvc
