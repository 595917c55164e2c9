#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform::mvc {

// Event type -> command class. Each dispatch of a mapped type makes a new command from
// Cmd(Injector&, std::shared_ptr<Cmd::EventType>) (or Cmd(Injector&) when it reads no event),
// runs execute() and drops it.
class CommandMap {
public:
    CommandMap(std::shared_ptr<IEventDispatcher> bus, Injector& injector);
    CommandMap(const CommandMap&) = delete;
    CommandMap& operator=(const CommandMap&) = delete;
    // Removes its bus listeners: they reach into the injector, which may go before the bus.
    ~CommandMap();

    template <class Cmd>
    void mapEvent(const QString& type)
    {
        addMapping(type, [](Injector& injector, const EventPtr& event) -> std::shared_ptr<Command> {
            if constexpr (requires { typename Cmd::EventType; }) {
                auto typed = std::dynamic_pointer_cast<typename Cmd::EventType>(event);
                if (!typed)
                    throw InjectionError("event \"" + event->type().toStdString()
                                         + "\" is not of the class its command reads");
                return std::make_shared<Cmd>(injector, typed);
            } else {
                return Injector::instantiate<Cmd>(injector);
            }
        });
    }

    bool hasEventCommand(const QString& type) const;
    int mappingCount() const { return static_cast<int>(_mappings.size()); }

private:
    using Factory = std::function<std::shared_ptr<Command>(Injector&, const EventPtr&)>;
    void addMapping(const QString& type, Factory factory);

    std::shared_ptr<IEventDispatcher> _bus;
    Injector& _injector;
    std::vector<QString> _mappings;
    std::vector<ListenerId> _listenerIds;
};

} // namespace platform::mvc
