#pragma once

#include "platform/mvc/Event.h"

#include <memory>

namespace platform::mvc {

// A command lives for one event. One that waits for a reply or a delayed call keeps itself
// alive by capturing shared_from_this() in that callback, and no longer.
class Command : public std::enable_shared_from_this<Command> {
public:
    virtual ~Command() = default;
    virtual void execute() = 0;

protected:
    template <class Self>
    std::shared_ptr<Self> self()
    {
        return std::static_pointer_cast<Self>(shared_from_this());
    }
};

} // namespace platform::mvc
