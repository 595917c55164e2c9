#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"

namespace dravik {

// Stores the loaded brand list.
class BrandsLoadedCommand : public CatalogueCommand<BrandsLoadedEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
