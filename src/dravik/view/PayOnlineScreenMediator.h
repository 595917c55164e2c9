#pragma once

#include "dravik/service/api/IInventoryService.h"
#include "dravik/service/api/IProcessCreditCardService.h"
#include "dravik/view/OrderMediatorBase.h"
#include "dravik/view/components/payonline/PayOnlineScreen.h"

namespace dravik {

class IProcessCreditCardService;
class NavigationAndScreensModel;
class OrderModel;
class ScreenHistoryModel;

// Places the card order and pays it on the shop's payment page, behind the processing pop-up and
// with the back key off; ends on the home page with the order placed, or back here with the reason.
// Once "Buy now" has been taken the flow no longer needs this screen: it ends whatever is shown.
class PayOnlineScreenMediator : public OrderMediatorBase {
public:
    static inline const QString ORDER_FAILED_MESSAGE = QStringLiteral("Something went wrong while trying to order");

    PayOnlineScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<PayOnlineScreen> view);
    void initialize() override;
    void destroy() override;

private:
    // What the flow holds from "Buy now" to its end.
    struct Flow {
        std::weak_ptr<platform::mvc::IEventDispatcher> bus;
        std::shared_ptr<NavigationAndScreensModel> navigation;
        std::shared_ptr<OrderModel> order;
        std::weak_ptr<IProcessCreditCardService> payments;
        std::function<void(const platform::mvc::EventPtr&)> again;
    };

    bool buyNow();
    void leadBackToForm();
    static void orderAnswered(const Flow& flow, CreditCardData card, const QString& orderId, const QString& price);
    static void ended(const Flow& flow);
    static void failed(const Flow& flow, const QString& message);

    std::shared_ptr<PayOnlineScreen> _view;
    std::shared_ptr<OrderModel> _order;
    std::shared_ptr<ScreenHistoryModel> _history;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
    std::shared_ptr<IInventoryService> _inventory;
    ItemVOPtr _item;
    std::shared_ptr<IProcessCreditCardService> _payments;
    OneShot _buying;
};

} // namespace dravik
