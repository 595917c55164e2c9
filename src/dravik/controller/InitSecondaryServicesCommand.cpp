/*
 * Dispatches the initial screen event, then starts the secondary services either directly or
 * through a delayed call on the shared animator. Two loading times are tracked on the way, both
 * read from RuntimeClock: one on entry and one when the secondary start begins. The Facebook
 * service may be absent, and the backend starts without it.
 */
#include "dravik/controller/InitSecondaryServicesCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/model/InitialScreenModel.h"
#include "dravik/service/GAnalyticsService.h"
#include "dravik/service/api/IFacebookService.h"
#include "dravik/service/api/IFloxService.h"

#include "platform/animation/Animator.h"
#include "platform/extensions/FacebookExtension.h"
#include "platform/runtime/RuntimeClock.h"

namespace dravik {

using platform::runtime::RuntimeClock;

namespace {

void trackLoading(const QString& name)
{
    GAnalyticsService::trackTiming(GAnalyticsService::LOADING, static_cast<double>(RuntimeClock::elapsedMs()), name);
}

} // namespace

InitSecondaryServicesCommand::InitSecondaryServicesCommand(platform::mvc::Injector& injector)
    : _initialScreenModel(injector.getInstance<InitialScreenModel>())
    , _floxService(injector.getInstance<IFloxService>())
    , _facebookService(mappedService<IFacebookService>(injector))
{
}

void InitSecondaryServicesCommand::execute()
{
    trackLoading(ParvelEventTypes::SPLASH_HIDDEN);
    _initialScreenModel->dispatchInitialScreenEvent();

    // The comparison is strict: at 8.0 seconds the start still waits and comes at about 10, while
    // at 8.1 it runs at once.
    if (RuntimeClock::elapsedSeconds() > LATE_START_SECONDS) {
        startSecondaryServices(*_floxService, _facebookService.get());
        return;
    }
    // The services may go with their context before the time comes; then nothing starts.
    platform::animation::Animator::shared().delayedCall(
        _floxService, DELAY_SECONDS,
        [flox = std::weak_ptr<IFloxService>(_floxService), facebook = std::weak_ptr<IFacebookService>(_facebookService)] {
            // The backend pointer decides: once it is gone nothing starts, while a lost Facebook
            // service alone is skipped. The temporary from facebook.lock() lives until the call
            // returns, so the raw pointer stays valid throughout.
            if (const auto floxService = flox.lock())
                startSecondaryServices(*floxService, facebook.lock().get());
        });
}

void InitSecondaryServicesCommand::startSecondaryServices(IFloxService& floxService, IFacebookService* facebookService)
{
    trackLoading(ParvelEventTypes::SECONDARY_SERVICES_INITIATED);
    // Created ahead of both init() calls, so this step is done before the Facebook service starts.
    platform::extensions::FacebookExtension::create();
    floxService.init();
    if (facebookService)
        facebookService->init();
}

} // namespace dravik
