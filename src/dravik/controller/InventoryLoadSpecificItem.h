#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/InventoryEvent.h"

namespace dravik {

// Asks for one item by its id.
class InventoryLoadSpecificItem : public CatalogueCommand<InventoryEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
