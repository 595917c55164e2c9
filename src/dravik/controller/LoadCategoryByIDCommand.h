#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/InventoryEvent.h"

namespace dravik {

// Starts the item list of the carried categories at the event's offset.
class LoadCategoryByIDCommand : public CatalogueCommand<InventoryEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
