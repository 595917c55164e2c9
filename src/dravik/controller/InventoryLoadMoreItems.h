#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/InventoryEvent.h"

namespace dravik {

// Puts a carried item list into the model, then asks for the page at the event's offset.
class InventoryLoadMoreItems : public CatalogueCommand<InventoryEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
