#pragma once

#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/ViewMediator.h"
#include "dravik/view/components/PopupRoot.h"

namespace dravik {

// Opens pop-ups on request, each counted as a screen view, closes the newest on the close events,
// and keeps the pop-up flag of the navigation state.
class PopupMediator : public ViewMediator {
public:
    PopupMediator(platform::mvc::Injector& injector, std::shared_ptr<PopupRoot> view);
    void initialize() override;

private:
    void openById(const QString& popupId);

    std::shared_ptr<PopupRoot> _view;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
    std::shared_ptr<UserDataModel> _user;
    std::shared_ptr<UserActionModel> _userAction;
};

} // namespace dravik
