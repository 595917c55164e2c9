/*
 * Issues the start-up calls in order and then reports how much time had passed by that point. None
 * of the calls hands a result back to this command.
 */
#include "dravik/controller/StartUpCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/service/GAnalyticsService.h"
#include "dravik/service/api/IInventoryService.h"
#include "dravik/service/api/IPushService.h"
#include "dravik/service/api/IUserRestService.h"

#include "platform/runtime/RuntimeClock.h"

namespace dravik {

StartUpCommand::StartUpCommand(platform::mvc::Injector& injector)
    : _pushService(mappedService<IPushService>(injector))
    , _inventoryService(injector.getInstance<IInventoryService>())
    , _userRestService(injector.getInstance<IUserRestService>())
{
}

void StartUpCommand::execute()
{
    // The push service can be null, and the loads below go ahead without it.
    if (_pushService)
        _pushService->init();
    _inventoryService->loadBrands();
    _userRestService->loadHomePage();
    // The clock is read after the loads have been requested, so the timing marks the end of this
    // command, not the arrival of the brands or the home page.
    GAnalyticsService::trackTiming(GAnalyticsService::LOADING,
                                   static_cast<double>(platform::runtime::RuntimeClock::elapsedMs()),
                                   ParvelEventTypes::STARTUP_COMMAND_FIRED);
}

} // namespace dravik
