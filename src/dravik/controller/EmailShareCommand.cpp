/*
 * Builds an HTML mail from the configured texts and the shared item and hands it to the mail
 * service. A missing service is treated like an unsupported one: both end in the alert, and this
 * command then leaves the pop-up as it is.
 */
#include "dravik/controller/EmailShareCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/SharedItemModel.h"
#include "dravik/service/api/IEmailService.h"

namespace dravik {

QString EmailShareCommand::body(const QString& intro, const SharedItemModel& item)
{
    // The intro goes in unescaped, so markup in the configured text takes effect. Escaping covers
    // the double quote too, so an address holding one cannot end the href early.
    return intro + QStringLiteral("<br>") + item.title().toHtmlEscaped()
        + QStringLiteral("<br>See it <a href=\"") + item.url().toHtmlEscaped()
        + QStringLiteral("\">here</a>");
}

void EmailShareCommand::execute()
{
    refreshUser();
    const auto email = mappedService<IEmailService>(_injector);
    if (!email || !email->isSupported()) {
        dispatch(std::make_shared<AlertEvent>(AlertEvent::EMAIL_NOT_SUPPORTED));
        return;
    }
    const ConfigModel& config = *_injector.getInstance<ConfigModel>();
    email->sendEmail(
        config.emailSubject(), body(config.emailBody(), *_injector.getInstance<SharedItemModel>()));
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
}

} // namespace dravik
