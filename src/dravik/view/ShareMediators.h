#pragma once

#include "dravik/view/OrderMediatorBase.h"
#include "dravik/view/components/ShareScreen.h"

namespace dravik {

class UserActionModel;
class UserDataModel;

// Turns the share pop-up's buttons into the share events; shows the Facebook button that fits
// whether the shopper counts as signed in.
class ShareScreenMediator : public OrderMediatorBase {
public:
    ShareScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<ShareScreen> view);
    void initialize() override;

private:
    void showFacebookButton(bool signedIn);

    std::shared_ptr<ShareScreen> _view;
    std::shared_ptr<UserDataModel> _user;
    std::shared_ptr<UserActionModel> _userAction;
    OneShot _sharing;
};

// The coupon-request pop-up's three buttons.
class RequestCouponMediator : public OrderMediatorBase {
public:
    RequestCouponMediator(platform::mvc::Injector& injector, std::shared_ptr<RequestCoupon> view);
    void initialize() override;

private:
    std::shared_ptr<RequestCoupon> _view;
};

} // namespace dravik
