#include "dravik/controller/BrandsLoadedCommand.h"

#include "dravik/model/InventoryModel.h"

namespace dravik {

BrandsLoadedCommand::BrandsLoadedCommand(platform::mvc::Injector& injector, std::shared_ptr<BrandsLoadedEvent> event)
    : _event(std::move(event))
    , _inventoryModel(injector.getInstance<InventoryModel>())
{
}

void BrandsLoadedCommand::execute()
{
    _inventoryModel->setBrands(_event->brandsList());
}

} // namespace dravik
