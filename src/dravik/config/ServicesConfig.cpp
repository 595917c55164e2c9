/*
 * Binds eight service interfaces to their implementations in the injector the caller passes in.
 * The constructor just keeps a reference, so the injector must outlive this object, and nothing is
 * mapped until configure() runs. Code that injects one of these interfaces depends on that call
 * having come first.
 */
#include "dravik/config/ServicesConfig.h"

#include "dravik/service/DeepLinkService.h"
#include "dravik/service/EmailService.h"
#include "dravik/service/FTCashService.h"
#include "dravik/service/FacebookService.h"
#include "dravik/service/FloxService.h"
#include "dravik/service/InventoryService.h"
#include "dravik/service/PushService.h"
#include "dravik/service/UserRestService.h"

namespace dravik {

ServicesConfig::ServicesConfig(platform::mvc::Injector& injector)
    : _injector(injector)
{
}

// One row per service, in this order. A commented row is entered when its service exists.
void ServicesConfig::configure()
{
    [[maybe_unused]] auto& i = _injector;
    i.mapSingletonOf<IInventoryService, InventoryService>();
    i.mapSingletonOf<IUserRestService, UserRestService>();
    i.mapSingletonOf<IFloxService, FloxService>();
    i.mapSingletonOf<IPushService, PushService>();
    i.mapSingletonOf<IFacebookService, FacebookService>();
    i.mapSingletonOf<IEmailService, EmailService>();
    i.mapSingletonOf<IDeepLinkService, DeepLinkService>();
    // FTCashService is reached through IProcessCreditCardService; its own name is not mapped here.
    i.mapSingletonOf<IProcessCreditCardService, FTCashService>();
}

} // namespace dravik
