#pragma once

#include "dravik/service/api/IInventoryService.h"
#include "dravik/view/OrderMediatorBase.h"
#include "dravik/view/components/payondelivery/DeliveryDetailsForm.h"

#include <QJsonObject>

namespace dravik {

class ConfigModel;
class ScreenHistoryModel;
class UserDataModel;

// What both delivery forms share: filling the form, and checking a coupon with the shop. "Apply"
// and the submit button each take one tap until its outcome; only this form's answers are shown.
class DeliveryDetailsMediator : public OrderMediatorBase {
public:
    DeliveryDetailsMediator(platform::mvc::Injector& injector, std::shared_ptr<DeliveryDetailsForm> view,
        QString initialisingText);
    void initialize() override;

protected:
    // The order's values as the form and the user's record hold them now; the coupon as its id.
    QJsonObject orderRecord() const;
    ItemVOPtr item() const;
    // Whether the submission went out (or opened the next screen).
    virtual bool submit() = 0;

    std::shared_ptr<DeliveryDetailsForm> _form;
    std::shared_ptr<UserDataModel> _user;
    std::shared_ptr<ScreenHistoryModel> _history;
    std::shared_ptr<IInventoryService> _inventory;
    OneShot _submitting;

private:
    bool applyCoupon();

    std::shared_ptr<ConfigModel> _config;
    QString _initialisingText;
    ItemVOPtr _item;
    RequestToken _couponRequest = 0;
    OneShot _applying;
};

} // namespace dravik
