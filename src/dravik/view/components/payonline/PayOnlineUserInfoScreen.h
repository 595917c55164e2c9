#pragma once

#include "dravik/view/components/payondelivery/DeliveryDetailsForm.h"

namespace dravik {

// The delivery details of a card order, before the card screen.
class PayOnlineUserInfoScreen : public DeliveryDetailsForm {
public:
    static inline const QString SUBMIT_LABEL = QStringLiteral("Next");
    PayOnlineUserInfoScreen()
        : DeliveryDetailsForm(SUBMIT_LABEL)
    {
    }
};

} // namespace dravik
