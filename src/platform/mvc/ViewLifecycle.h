#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

namespace platform::mvc {

// What the mediator map needs of a display list: views arriving under the stage and leaving it.
// A view is passed as a pointer to its most derived object together with its dynamic type.
class IViewLifecycleListener {
public:
    virtual ~IViewLifecycleListener() = default;
    virtual void viewAdded(const std::shared_ptr<void>& view, const std::type_info& type) = 0;
    virtual void viewRemoved(const void* view) = 0;
    // The source is being destroyed: forget it without calling it again.
    virtual void sourceDestroyed() { }
};

class IViewLifecycleSource {
public:
    virtual ~IViewLifecycleSource() = default;
    virtual void setViewLifecycleListener(IViewLifecycleListener* listener) = 0;
    // Every view already under the stage, parents before children.
    virtual void forEachViewOnStage(const std::function<void(const std::shared_ptr<void>&, const std::type_info&)>& visit) = 0;
};

// The most derived object behind a polymorphic pointer, as the lifecycle calls take it.
template <class T>
std::shared_ptr<void> mostDerived(const std::shared_ptr<T>& object)
{
    return std::shared_ptr<void>(object, dynamic_cast<void*>(const_cast<std::remove_const_t<T>*>(object.get())));
}

} // namespace platform::mvc
