#pragma once

#include "dravik/model/api/NewsModel.h"
#include "dravik/view/components/newsScreen/NewsScreen.h"
#include "platform/mvc/Mediator.h"

namespace dravik {

// Fills the news screen once, with the news chosen when it opened.
class NewsScreenMediator : public platform::mvc::Mediator {
public:
    NewsScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<NewsScreen> view);
    void initialize() override;

private:
    std::shared_ptr<NewsScreen> _view;
    std::shared_ptr<NewsModel> _news;
};

} // namespace dravik
