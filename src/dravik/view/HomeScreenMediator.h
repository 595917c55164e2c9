#pragma once

#include "dravik/model/UserDataModel.h"
#include "dravik/model/api/NewsModel.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "platform/mvc/Mediator.h"

namespace dravik {

// Gives the home screen the stored home page, and turns taps on its widgets into analytics events
// and screen requests, link navigation or the news choice.
class HomeScreenMediator : public platform::mvc::Mediator {
public:
    // Raised by nothing inside the home screen at present.
    static inline const QString BUY_BUTTON_TRIGGERED = QStringLiteral("BUY_BUTTON_TRIGGERED");

    HomeScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<HomeScreen> view);

    void initialize() override;
    void destroy() override;

private:
    template <class Record>
    void onView(const QString& type, std::function<void(const std::shared_ptr<Record>&)> handler);
    void showItem(const ItemVOPtr& item);

    std::shared_ptr<HomeScreen> _view;
    std::shared_ptr<UserDataModel> _userData;
    std::shared_ptr<NewsModel> _news;
    platform::mvc::ListenerGroup _viewListeners;
};

} // namespace dravik
