/*
 * Copies the backend's settings record into the config model, announces the change and then
 * decides whether to ask for an update. Fields that the record leaves out keep the value the model
 * already had. The update decision reads the model and not the record, so it works on the merged
 * values and has to come last.
 */
#include "dravik/controller/UpdateConfigCommand.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/service/api/IFloxService.h"
#include "dravik/service/flox/FloxConfig.h"
#include "dravik/util/DravikUtils.h"
#include "dravik/util/JsonConvert.h"

#include "platform/util/Random.h"

namespace dravik {

namespace {

// Present with at least one character.
bool notEmpty(const QString& field)
{
    return !field.isEmpty();
}

// Present, an empty text included.
bool present(const QString& field)
{
    return !field.isNull();
}

} // namespace

UpdateConfigCommand::UpdateConfigCommand(platform::mvc::Injector& injector)
    : _floxService(injector.getInstance<IFloxService>())
    , _config(injector.getInstance<ConfigModel>())
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void UpdateConfigCommand::execute()
{
    const std::shared_ptr<const FloxConfig> record = _floxService->floxConfig();
    // Without a record nothing is applied, announced or decided, so no update pop-up comes from
    // this command.
    if (!record)
        return;
    applySettings(*record);
    // Sent after the settings are in place, so handlers that read the model see the new values.
    _bus->dispatchEvent(std::make_shared<ContextEvent>(ContextEvent::CONFIG_UPDATED));
    decideUpdate();
}

void UpdateConfigCommand::applySettings(const FloxConfig& record)
{
    ConfigModel& config = *_config;
    if (notEmpty(record.call_to_buy_number))
        config.setCallNumber(record.call_to_buy_number);
    if (notEmpty(record.about_text_title))
        config.setAboutTitle(record.about_text_title);
    if (notEmpty(record.about_text_content))
        config.setAboutText(record.about_text_content);
    const bool android = config.isAndroid();
    // On a platform that is neither of the two, both version limits stay as they are.
    if (android || config.isiOS()) {
        const QString& minimum = android ? record.android_min_version_to_update : record.ios_min_version_to_update;
        const QString& forced
            = android ? record.android_min_version_to_force_update : record.ios_min_version_to_force_update;
        if (notEmpty(minimum))
            config.setMinVersion(minimum);
        // Unlike the minimum version, an empty text is taken over here, so the record can blank an
        // earlier limit. Only a null field leaves it alone.
        if (present(forced))
            config.setMinVersionForceUpdate(forced);
    }
    // An empty percentage is also taken over, which turns the optional pop-up off.
    if (present(record.percentage_to_show_pop_up))
        config.setPercentageToShow(record.percentage_to_show_pop_up);
}

void UpdateConfigCommand::decideUpdate()
{
    // Versions compare part by part, so "0.10.0" is newer than "0.9.9".
    const QString& version = ConfigModel::VERSION;
    // The limit itself is included: with a minimum of "1.2.0", version "1.2.1" stops here but
    // "1.2.0" goes on.
    if (DravikUtils::compareVersions(version, _config->minVersion()) > 0)
        return;
    // Checked before the draw, so a version at or below the forced limit gets the forced pop-up
    // whatever the percentage. This test is reached only by versions that did not pass the minimum
    // above.
    if (DravikUtils::compareVersions(version, _config->minVersionForceUpdate()) <= 0) {
        _bus->dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::FORCE_UPDATE));
        return;
    }
    // An empty percentage reads as 0 and an unreadable one as not-a-number: no draw passes either.
    const int draw = platform::util::Random::shared().intInRange(1, 100);
    // With a percentage of "30" a draw of 30 shows the pop-up and 31 does not; with "100" every
    // draw passes.
    if (draw <= JsonConvert::textToNumber(_config->percentageToShow()))
        _bus->dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::SHOW_UPDATE));
}

} // namespace dravik
