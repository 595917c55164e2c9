#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/ShowScreenEvent.h"

namespace dravik {

// Shows or clears the filter header for every screen request; one that carries a filter clears the
// inventory model, sets the filter on it and asks for its items.
class LoadCategoryOrFilterCommand : public CatalogueCommand<ShowScreenEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
