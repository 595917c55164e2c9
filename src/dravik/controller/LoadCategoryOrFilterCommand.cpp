/*
 * Turns a screen request into a filter-header event and, when the request carries a filter, into a
 * new filter on the inventory model followed by a load request. Without a filter the model is left
 * as it was.
 */
#include "dravik/controller/LoadCategoryOrFilterCommand.h"

#include "dravik/controller/event/FilterEvent.h"
#include "dravik/controller/event/InventoryEvent.h"

namespace dravik {

void LoadCategoryOrFilterCommand::execute()
{
    bus().dispatchEvent(std::make_shared<FilterEvent>(_event->showFilterHeader ? FilterEvent::SHOW_HEADER
                                                                                : FilterEvent::CLEAR));
    const FilterVOPtr filter = _event->filterVO;
    if (!filter)
        return;
    // The collection id of the filter is not taken: the clear leaves the collection unset.
    _inventoryModel->clear();
    // Set after the clear and before the load event goes out, so that its handlers find the new
    // filter on the model.
    _inventoryModel->setCurrentPrice(filter->price);
    _inventoryModel->setCurrentBrands(filter->brands);
    _inventoryModel->setCurrentCategories(filter->categories);
    auto load = std::make_shared<InventoryEvent>(InventoryEvent::LOAD_MORE_ITEMS, filter->categories, _event->offset);
    load->setItems(_event->items);
    bus().dispatchEvent(load);
}

} // namespace dravik
