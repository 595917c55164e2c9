#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"

namespace dravik {

// Stores a loaded page: the total of a first page, then the page as the new list, or appended or
// put in front of the list held.
class ItemsLoadedCommand : public CatalogueCommand<ItemsLoadedEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
