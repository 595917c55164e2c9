/*
 * Sends mail through the Facebook extension when it is present, supported and able to send.
 */
#include "dravik/service/EmailService.h"

#include "platform/extensions/FacebookExtension.h"

namespace dravik {

using platform::extensions::FacebookExtension;

bool EmailService::isSupported() const
{
    FacebookExtension* extension = FacebookExtension::instance();
    return extension && extension->isSupported() && extension->canSendMail();
}

void EmailService::sendEmail(const QString& subject, const QString& htmlBody)
{
    // Without support the request is dropped unreported; callers that need to know ask
    // isSupported() first.
    if (isSupported())
        FacebookExtension::instance()->sendMail(subject, QStringLiteral(""), htmlBody, true);
}

} // namespace dravik
