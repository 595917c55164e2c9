#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/FilterEvent.h"

namespace dravik {

// Clears the item list and its filter and hides the filter header.
class ClearFilterCommand : public CatalogueCommand<FilterEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
