#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/mvc/Mediator.h"

namespace dravik {

// A mediator that also listens to objects of its view; those listeners end with the mediator.
class ViewMediator : public platform::mvc::Mediator {
public:
    using platform::mvc::Mediator::Mediator;

protected:
    void listenTo(const std::shared_ptr<platform::mvc::IEventDispatcher>& source, const QString& type,
                  std::function<void(const platform::mvc::EventPtr&)> handler, int priority = 0)
    {
        if (!source)
            return;
        std::weak_ptr<platform::mvc::IEventDispatcher> weak = source;
        const auto id = source->addEventListener(type, guarded(std::move(handler)), priority);
        onTeardown([weak, type, id] {
            if (auto s = weak.lock())
                s->removeEventListener(type, id);
        });
    }
};

} // namespace dravik
