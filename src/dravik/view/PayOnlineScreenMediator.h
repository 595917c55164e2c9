#pragma once

#include "dravik/service/api/IInventoryService.h"
#include "dravik/view/OrderMediatorBase.h"
#include "dravik/view/components/payonline/PayOnlineScreen.h"

namespace dravik {

class IProcessCreditCardService;
class NavigationAndScreensModel;
class OrderModel;
class ScreenHistoryModel;

// Places the card order and pays it on the shop's payment page, behind the processing pop-up and
// with the back key off; ends on the home page with the order placed, or back here with the reason.
class PayOnlineScreenMediator : public OrderMediatorBase {
public:
    static inline const QString ORDER_FAILED_MESSAGE = QStringLiteral("Something went wrong while trying to order");

    PayOnlineScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<PayOnlineScreen> view);
    void initialize() override;
    void destroy() override;

private:
    void buyNow();
    void orderAnswered(const QString& orderId, const QString& price);
    void failed(const QString& message);

    std::shared_ptr<PayOnlineScreen> _view;
    std::shared_ptr<OrderModel> _order;
    std::shared_ptr<ScreenHistoryModel> _history;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
    std::shared_ptr<IInventoryService> _inventory;
    std::shared_ptr<IProcessCreditCardService> _payments;
    RequestToken _orderRequest = 0;
};

} // namespace dravik
