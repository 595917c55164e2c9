#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/InventoryEvent.h"

namespace dravik {

// Starts the item list of one collection, without any other filter.
class LoadCollectionByIdCommand : public CatalogueCommand<InventoryEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
