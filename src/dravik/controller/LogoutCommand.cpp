/*
 * Ends the user's session in the services first, then empties what the models hold of that user,
 * and last tells the rest of the application through the event bus. The order matters, because the
 * Facebook check reads the user model before the sign-out and the events go out only after the
 * models have changed.
 */
#include "dravik/controller/LogoutCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IDeepLinkService.h"
#include "dravik/service/api/IFacebookService.h"
#include "dravik/service/api/IFloxService.h"
#include "dravik/service/api/IPushService.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

// The Facebook, push and deep-link services can be null here, while the backend service and the
// models come from the injector directly.
LogoutCommand::LogoutCommand(platform::mvc::Injector& injector)
    : _userDataModel(injector.getInstance<UserDataModel>())
    , _inventoryModel(injector.getInstance<InventoryModel>())
    , _screenHistoryModel(injector.getInstance<ScreenHistoryModel>())
    , _userActionModel(injector.getInstance<UserActionModel>())
    , _floxService(injector.getInstance<IFloxService>())
    , _facebookService(mappedService<IFacebookService>(injector))
    , _pushService(mappedService<IPushService>(injector))
    , _deepLinkService(mappedService<IDeepLinkService>(injector))
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void LogoutCommand::execute()
{
    // Asked before the backend sign-out, which clears the Facebook id.
    if (_facebookService && !_userDataModel->facebookId().isEmpty())
        _facebookService->logout();
    _floxService->logout();
    _floxService->updateUserData();
    // The next user of the device must not get the previous one's notifications.
    if (_pushService)
        _pushService->removeUserTags();

    // The same empty list goes to both models, so the user's likes and the likes marked on the
    // inventory stay in step.
    const auto noLikes = std::make_shared<ItemVOList>();
    _userDataModel->setLikes(noLikes);
    _inventoryModel->updateLikes(noLikes);

    // The current entry can be null, in which case there is no order screen to leave.
    const ShowScreenEventPtr current = _screenHistoryModel->current();
    // The step back is stored, not dispatched, and it is stored before the logout alert is
    // requested, so the action is in place by the time that alert closes.
    if (current && current->screenId() == ScreensNames::ITEM_ORDER_SCREEN)
        _userActionModel->setPopupCloseAction(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));

    // Sent once both models hold the empty list, so a listener that reads them finds no likes.
    _bus->dispatchEvent(std::make_shared<UserDataModelEvent>(UserDataModelEvent::USER_LIKES_UPDATE));
    _bus->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::SHOW_LOGOUT));
    _bus->dispatchEvent(std::make_shared<InventoryEvent>(InventoryEvent::LOAD_FRESH_ITEMS_LIST));
    if (_deepLinkService)
        _deepLinkService->logout();
}

} // namespace dravik
