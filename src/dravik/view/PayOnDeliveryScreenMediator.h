#pragma once

#include "dravik/view/DeliveryDetailsMediator.h"
#include "dravik/view/components/payondelivery/PayOnDeliveryScreen.h"

namespace dravik {

class CustomPreloader;

// Places a cash order and confirms it only once the shop has answered this very order with its id.
class PayOnDeliveryScreenMediator : public DeliveryDetailsMediator {
public:
    static inline const QString ORDER_FAILED_MESSAGE = QStringLiteral("Something went wrong while trying to order");

    PayOnDeliveryScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<PayOnDeliveryScreen> view);

protected:
    void submit() override;

private:
    RequestToken _orderRequest = 0;
    std::shared_ptr<CustomPreloader> _cover;
};

} // namespace dravik
