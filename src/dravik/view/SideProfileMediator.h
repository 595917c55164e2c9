#pragma once

#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IFacebookService.h"
#include "dravik/view/ViewMediator.h"
#include "dravik/view/components/sidemenu/SideProfile.h"

namespace dravik {

// Keeps the profile block in step with the sign-in state.
class SideProfileMediator : public ViewMediator {
public:
    SideProfileMediator(platform::mvc::Injector& injector, std::shared_ptr<SideProfile> view);
    void initialize() override;

private:
    void showSignedIn();

    std::shared_ptr<SideProfile> _view;
    std::shared_ptr<UserDataModel> _user;
    std::shared_ptr<IFacebookService> _facebook;
};

} // namespace dravik
