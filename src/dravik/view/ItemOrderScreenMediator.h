#pragma once

#include "dravik/view/OrderMediatorBase.h"
#include "dravik/view/components/itemorder/ItemOrderScreen.h"

namespace dravik {

class ConfigModel;
class IInventoryService;
class ScreenHistoryModel;
class UserDataModel;

// Calls the shop or leads to the cash or the card form, always for the item of the newest screen
// request. Each takes one tap: a double tap places one call or opens one form.
class ItemOrderScreenMediator : public OrderMediatorBase {
public:
    ItemOrderScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<ItemOrderScreen> view);
    void initialize() override;

    // Whether cash on delivery is offered for a locale id: its region subtag is India.
    static bool offersCashOnDelivery(const QString& localeId);
    // The id of the user's default locale.
    static QString defaultLocaleId();

private:
    bool call();
    bool show(const QString& screenId);

    std::shared_ptr<ItemOrderScreen> _view;
    std::shared_ptr<ConfigModel> _config;
    std::shared_ptr<UserDataModel> _user;
    std::shared_ptr<ScreenHistoryModel> _history;
    std::shared_ptr<IInventoryService> _inventory;
    ItemVOPtr _item;
    // A call waits for the shopper to come back from the dialler; a form, for good.
    OneShot _calling;
    OneShot _leaving;
};

} // namespace dravik
