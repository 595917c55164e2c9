#pragma once

#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/components/RootPanel.h"

#include "dravik/view/ViewMediator.h"

namespace dravik {

// Where screen requests become screen changes: every "SHOW" is counted as a screen view, and one
// for a screen of the navigator sets the navigation state, is recorded in the history and pushed.
// Also the header's buttons, the filtered-results bar, the fade-in, the single item of a push
// notification and the back key.
class RootPanelMediator : public ViewMediator {
public:
    RootPanelMediator(platform::mvc::Injector& injector, std::shared_ptr<RootPanel> view);
    void initialize() override;

    // "Home " for an untitled request, "SpecificItem  12" for an untitled one with an item.
    static QString screenViewName(const ShowScreenEvent& request);

private:
    void onShow(const ShowScreenEvent& request);
    void onPushItem();
    void reveal(bool always);

    std::shared_ptr<RootPanel> _view;
    std::shared_ptr<NavigationAndScreensModel> _navigation;
    std::shared_ptr<ScreenHistoryModel> _history;
    std::shared_ptr<UserDataModel> _user;
    std::shared_ptr<UserActionModel> _userAction;
};

} // namespace dravik
