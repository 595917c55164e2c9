#pragma once

#include "dravik/controller/CatalogueCommand.h"
#include "dravik/controller/event/CategoriesLoadedEvent.h"

namespace dravik {

// Stores the loaded category list, then asks for the brands.
class CategoriesLoadedCommand : public CatalogueCommand<CategoriesLoadedEvent> {
public:
    using CatalogueCommand::CatalogueCommand;
    void execute() override;
};

} // namespace dravik
