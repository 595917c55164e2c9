#pragma once

#include "dravik/view/DeliveryDetailsMediator.h"
#include "dravik/view/components/payonline/PayOnlineUserInfoScreen.h"

namespace dravik {

class OrderModel;

// Keeps the delivery details of a card order for the card screen, which places the order.
class PayOnlineUserInfoScreenMediator : public DeliveryDetailsMediator {
public:
    PayOnlineUserInfoScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<PayOnlineUserInfoScreen> view);

protected:
    bool submit() override;

private:
    std::shared_ptr<OrderModel> _order;
};

} // namespace dravik
