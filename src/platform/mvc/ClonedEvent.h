#pragma once

#include "platform/mvc/Event.h"

#include <memory>

namespace platform::mvc {

// Base of an event class that clones to its own class with its whole payload: derive as
// `class MyEvent : public ClonedEvent<MyEvent>` (or `ClonedEvent<MyEvent, SomeEventBase>`), so a
// re-dispatched event can never arrive as a bare copy of its base.
template <class Derived, class Base = Event>
class ClonedEvent : public Base {
public:
    using Base::Base;

    std::shared_ptr<Event> clone() const override
    {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace platform::mvc
