#pragma once

#include "dravik/service/api/IEmailService.h"

namespace dravik {

// The device's e-mail composer, through the Facebook extension that offers it.
class EmailService : public IEmailService {
public:
    bool isSupported() const override;
    void sendEmail(const QString& subject, const QString& htmlBody) override;
};

} // namespace dravik
