#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/InventoryEvent.h"

namespace dravik {

// Starts the item list of the whole catalogue, the filter cleared.
class LoadFreshItemsList : public CatalogueCommand<InventoryEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
