#include "dravik/controller/LoadCategoryOrFilterCommand.h"

#include "dravik/controller/event/FilterEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/model/InventoryModel.h"

namespace dravik {

LoadCategoryOrFilterCommand::LoadCategoryOrFilterCommand(platform::mvc::Injector& injector, std::shared_ptr<ShowScreenEvent> event)
    : _event(std::move(event))
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
    , _inventoryModel(injector.getInstance<InventoryModel>())
{
}

void LoadCategoryOrFilterCommand::execute()
{
    _bus->dispatchEvent(std::make_shared<FilterEvent>(_event->showFilterHeader ? FilterEvent::SHOW_HEADER
                                                                                : FilterEvent::CLEAR));
    const FilterVOPtr filter = _event->filterVO;
    if (!filter)
        return;
    // The collection id of the filter is not taken: the clear leaves the collection unset.
    _inventoryModel->clear();
    _inventoryModel->setCurrentPrice(filter->price);
    _inventoryModel->setCurrentBrands(filter->brands);
    _inventoryModel->setCurrentCategories(filter->categories);
    auto load = std::make_shared<InventoryEvent>(InventoryEvent::LOAD_MORE_ITEMS, filter->categories, _event->offset);
    load->setItems(_event->items);
    _bus->dispatchEvent(load);
}

} // namespace dravik
