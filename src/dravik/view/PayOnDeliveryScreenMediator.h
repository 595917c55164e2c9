#pragma once

#include "dravik/view/DeliveryDetailsMediator.h"
#include "dravik/view/components/payondelivery/PayOnDeliveryScreen.h"

namespace dravik {

class CustomPreloader;
class NavigationAndScreensModel;

// Places a cash order and confirms it only once the shop has answered this very order with its id.
// While the answer is awaited the form is covered and the back key and the menu do nothing.
class PayOnDeliveryScreenMediator : public DeliveryDetailsMediator {
public:
    static inline const QString ORDER_FAILED_MESSAGE = QStringLiteral("Something went wrong while trying to order");

    PayOnDeliveryScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<PayOnDeliveryScreen> view);

protected:
    bool submit() override;

private:
    std::shared_ptr<NavigationAndScreensModel> _navigation;
    std::shared_ptr<CustomPreloader> _cover;
};

} // namespace dravik
