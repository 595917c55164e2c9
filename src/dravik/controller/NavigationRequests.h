#pragma once

#include "dravik/controller/event/ShowScreenEvent.h"

#include "platform/mvc/EventDispatcher.h"

#include <QString>

namespace dravik {

class InventoryModel;

// The screen requests that links, deep links and notifications have in common.
namespace NavigationRequests {

// "SHOW" for "Category" titled with the category names, filtered by the loaded categories of
// those names and by the brands of brandNames (no brand filter when brandNames is null). Null
// when no category has one of the names. Names are comma-separated, exact and untrimmed.
ShowScreenEventPtr categoryScreen(
    const InventoryModel& inventory, const QString& categoryNames, const QString& brandNames);

// "SHOW" for "Category" under the title, without a filter, then the collection's first page.
void showCollection(platform::mvc::IEventDispatcher& bus, const QString& collectionId, const QString& title);

} // namespace NavigationRequests

} // namespace dravik
