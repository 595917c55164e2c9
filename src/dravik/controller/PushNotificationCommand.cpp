/*
 * Reads the notification kept by the initial-screen model and turns it into events according to
 * its type. A category becomes a filtered screen request, an item becomes a load followed by a
 * show event, and an alert becomes a pop-up. A notification of another type matches no branch and
 * has no effect.
 */
#include "dravik/controller/PushNotificationCommand.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/PushNotificationEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/InitialScreenModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/logging/Log.h"

namespace dravik {

PushNotificationCommand::PushNotificationCommand(platform::mvc::Injector& injector)
    : _injector(injector)
{
}

void PushNotificationCommand::execute()
{
    const PushNotificationVOPtr notification
        = _injector.getInstance<InitialScreenModel>()->pushNotificationVO;
    // The model may hold no notification, and then nothing is dispatched.
    if (!notification)
        return;
    auto& bus = *_injector.getInstance<platform::mvc::IEventDispatcher>();
    if (notification->type == PushNotificationVO::PUSH_TYPE_CATEGORY) {
        const CategoryVOPtr category
            = _injector.getInstance<InventoryModel>()->getCategoryVObyID(notification->categoryID);
        // An id that the inventory model cannot resolve ends the command, leaving the current
        // screen in place.
        if (!category)
            return;
        auto show = std::make_shared<ShowScreenEvent>(
            ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, category->title());
        // The filter holds this one category, with null price and brands. It travels on the screen
        // request, from which LoadCategoryOrFilterCommand copies it to the inventory model and
        // asks for the items.
        show->filterVO = std::make_shared<FilterVO>(PriceRangeVOPtr(), BrandVOListPtr(),
            std::make_shared<CategoryVOList>(CategoryVOList { category }));
        bus.dispatchEvent(show);
    } else if (notification->type == PushNotificationVO::PUSH_TYPE_ITEM) {
        // The load goes out before the show event. Only the load is given the item id, so the show
        // event by itself does not say which item is meant.
        auto load = std::make_shared<InventoryEvent>(InventoryEvent::SPECIFIC_ITEM_INFO_LOAD);
        load->setItemId(notification->itemID);
        bus.dispatchEvent(load);
        bus.dispatchEvent(
            std::make_shared<PushNotificationEvent>(PushNotificationEvent::PUSH_NOTIFICATION_SHOW_ITEM));
    } else if (notification->type == PushNotificationVO::PUSH_TYPE_ALERT) {
        // An alert with nothing to say would open an empty sheet: logged, and the app stays.
        if (notification->title.trimmed().isEmpty() && notification->message.trimmed().isEmpty()) {
            // Reached only when both texts are blank: a title of two spaces with an empty message
            // is logged, while an empty title with the message "Sale" still opens the pop-up.
            platform::logging::Log::getLogger().warn(ParvelEventTypes::PUSH_NOTIFICATION_WITHOUT_TEXT,
                { QVariantMap { { QStringLiteral("item_id"), notification->itemID },
                    { QStringLiteral("category_id"), notification->categoryID } } });
            return;
        }
        // The request names the pop-up but carries none of the notification's text.
        bus.dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_PUSH_ALERT));
    }
}

} // namespace dravik
