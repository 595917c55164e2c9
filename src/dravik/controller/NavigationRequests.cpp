/*
 * Builds the category request from names looked up in the inventory model, and sends the pair of
 * events that opens a collection. The first function only returns its request and leaves the
 * dispatch to the caller, while the second dispatches both events itself.
 */
#include "dravik/controller/NavigationRequests.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik::NavigationRequests {

ShowScreenEventPtr categoryScreen(
    const InventoryModel& inventory, const QString& categoryNames, const QString& brandNames)
{
    if (categoryNames.isEmpty())
        return {};
    const CategoryVOListPtr categories = inventory.getCategoryVOsByName(categoryNames);
    if (!categories || categories->isEmpty())
        return {};
    // Null and empty differ here: a null text leaves the brand list null, whereas an empty one is
    // still looked up.
    const BrandVOListPtr brands
        = brandNames.isNull() ? BrandVOListPtr() : inventory.getBrandVOsByName(brandNames);
    auto show = std::make_shared<ShowScreenEvent>(
        ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, categoryNames);
    // The price range stays null, so the request narrows by category and brand only.
    show->filterVO = std::make_shared<FilterVO>(PriceRangeVOPtr(), brands, categories);
    return show;
}

void showCollection(platform::mvc::IEventDispatcher& bus, const QString& collectionId, const QString& title)
{
    // Shown first: the screen request clears the inventory model that the collection then fills.
    bus.dispatchEvent(
        std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, title));
    auto load = std::make_shared<InventoryEvent>(InventoryEvent::LOAD_COLLECTION);
    load->setCollectionId(collectionId);
    bus.dispatchEvent(load);
}

} // namespace dravik::NavigationRequests
