#pragma once

#include "dravik/view/components/payondelivery/DeliveryDetailsForm.h"

namespace dravik {

// The delivery details of a cash-on-delivery order.
class PayOnDeliveryScreen : public DeliveryDetailsForm {
public:
    static inline const QString SUBMIT_LABEL = QStringLiteral("Place Order");
    PayOnDeliveryScreen()
        : DeliveryDetailsForm(SUBMIT_LABEL)
    {
    }
};

} // namespace dravik
