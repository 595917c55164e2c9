/*
 * Runs a command for each mapped event by placing one bus listener per mapping, and takes those
 * listeners off again on destruction.
 */
#include "platform/mvc/CommandMap.h"

#include <algorithm>

namespace platform::mvc {

CommandMap::CommandMap(std::shared_ptr<IEventDispatcher> bus, Injector& injector)
    : _bus(std::move(bus))
    , _injector(injector)
{
}

CommandMap::~CommandMap()
{
    // The two vectors run in parallel: index i holds the type and the listener id of one mapping.
    for (std::size_t i = 0; i < _mappings.size(); ++i)
        _bus->removeEventListener(_mappings[i], _listenerIds[i]);
}

// Mapping the same type twice adds a second listener rather than replacing the first.
void CommandMap::addMapping(const QString& type, Factory factory)
{
    Injector* injector = &_injector;
    const ListenerId id
        = _bus->addEventListener(type, [injector, factory = std::move(factory)](const EventPtr& event) {
              // Held here for the one execute; a command that waits longer holds itself.
              std::shared_ptr<Command> command = factory(*injector, event);
              command->execute();
          });
    _mappings.push_back(type);
    _listenerIds.push_back(id);
}

bool CommandMap::hasEventCommand(const QString& type) const
{
    return std::find(_mappings.begin(), _mappings.end(), type) != _mappings.end();
}

} // namespace platform::mvc
