#pragma once

#include <QString>

namespace dravik {

// The device's e-mail composer.
class IEmailService {
public:
    virtual ~IEmailService() = default;
    // Whether the extension exists and the device can send e-mail.
    virtual bool isSupported() const = 0;
    // Opens the composer with the subject, no recipient and the HTML body; nothing when unsupported.
    virtual void sendEmail(const QString& subject, const QString& htmlBody) = 0;
};

} // namespace dravik
