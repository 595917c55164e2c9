#include "platform/mvc/CommandMap.h"

#include <algorithm>

namespace platform::mvc {

CommandMap::CommandMap(std::shared_ptr<IEventDispatcher> bus, Injector& injector)
    : _bus(std::move(bus))
    , _injector(injector)
{
}

void CommandMap::addMapping(const QString& type, Factory factory)
{
    _mappings.push_back(type);
    Injector* injector = &_injector;
    _bus->addEventListener(type, [injector, factory = std::move(factory)](const EventPtr& event) {
        std::shared_ptr<Command> command = factory(*injector, event);
        command->execute();
    });
}

bool CommandMap::hasEventCommand(const QString& type) const
{
    return std::find(_mappings.begin(), _mappings.end(), type) != _mappings.end();
}

} // namespace platform::mvc
