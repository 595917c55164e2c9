#pragma once

#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/ViewMediator.h"
#include "dravik/view/components/sidemenu/SideMenu.h"

namespace dravik {

// Feeds the side menu from the models and turns its choices into screen requests and the sign-out.
class SideMenuMediator : public ViewMediator {
public:
    SideMenuMediator(platform::mvc::Injector& injector, std::shared_ptr<SideMenu> view);
    void initialize() override;

private:
    std::shared_ptr<SideMenu> _view;
    std::shared_ptr<InventoryModel> _inventory;
    std::shared_ptr<UserDataModel> _user;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
};

} // namespace dravik
