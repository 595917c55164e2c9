/*
 * Empties the inventory model first, so listeners to the header event find it already cleared.
 */
#include "dravik/controller/ClearFilterCommand.h"

namespace dravik {

void ClearFilterCommand::execute()
{
    _inventoryModel->clear();
    bus().dispatchEvent(std::make_shared<FilterEvent>(FilterEvent::HIDE_HEADER));
}

} // namespace dravik
