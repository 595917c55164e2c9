/*
 * Connects the buttons of three prompts to what they do: opening the configured update address,
 * closing the prompt, or filling a push alert from stored data. Each constructor takes its model
 * from the injector, and initialize() then hooks up the view. Both update prompts go through
 * openUpdate(), which reads the address from the config at each press.
 */
#include "dravik/view/UpdateMediator.h"

#include "dravik/controller/ParvelEventTypes.h"

#include "platform/display/Event.h"
#include "platform/logging/Log.h"
#include "platform/runtime/UrlOpener.h"

namespace dravik {

using namespace platform;

namespace {
void openUpdate(const ConfigModel& config)
{
    runtime::UrlOpener::openUrl(QUrl(config.updateAppURL()));
}
}

UpdateMediator::UpdateMediator(mvc::Injector& injector, std::shared_ptr<UpdateScreen> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _config(injector.getInstance<ConfigModel>())
{
}

void UpdateMediator::initialize()
{
    listenTo(_view->updateButton, display::Event::TRIGGERED, [this](const mvc::EventPtr&) {
        // Closed first, so the prompt is gone when the user comes back from the store.
        const auto config = _config;
        _view->close();
        // Uses the local pointer, which keeps the config alive even if close() has ended this
        // mediator and its _config with it.
        openUpdate(*config);
    });
    listenTo(_view->notNowButton, display::Event::TRIGGERED, [this](const mvc::EventPtr&) { _view->close(); });
}

ForceUpdateMediator::ForceUpdateMediator(mvc::Injector& injector, std::shared_ptr<ForceUpdateScreen> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _config(injector.getInstance<ConfigModel>())
{
}

void ForceUpdateMediator::initialize()
{
    listenTo(_view->submitButton, display::Event::TRIGGERED, [this](const mvc::EventPtr&) { openUpdate(*_config); });
}

PushInfoPopupMediator::PushInfoPopupMediator(mvc::Injector& injector, std::shared_ptr<PushAlertPopup> view)
    : ViewMediator(injector)
    , _view(std::move(view))
    , _initialScreen(injector.getInstance<InitialScreenModel>())
{
}

void PushInfoPopupMediator::initialize()
{
    // Registered before the data check, so the popup can still be closed when there is nothing to
    // fill it with.
    listenTo(_view, display::Event::CLOSE, [this](const mvc::EventPtr&) { _view->close(); });
    if (_initialScreen->pushNotificationVO) {
        _view->setNotificationData(*_initialScreen->pushNotificationVO);
        return;
    }
    // Reached only without a notification: the loss is logged, and the popup is left unfilled.
    logging::Log::getLogger().error(ParvelEventTypes::PUSH_NOTIFICATION_DATA_LOST,
        { QVariantMap { { QStringLiteral("error"), QStringLiteral("Push notification error") },
            { QStringLiteral("version"), ConfigModel::VERSION },
            { QStringLiteral("info"), QStringLiteral("Push notification filterVO for popup not found") } } });
}

} // namespace dravik
