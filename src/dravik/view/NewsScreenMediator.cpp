/*
 * Hands the view the model's current news when initialize() runs; a later change of currentNews is
 * not forwarded here.
 */
#include "dravik/view/NewsScreenMediator.h"

namespace dravik {

NewsScreenMediator::NewsScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<NewsScreen> view)
    : platform::mvc::Mediator(injector)
    , _view(std::move(view))
    , _news(injector.getInstance<NewsModel>())
{
}

void NewsScreenMediator::initialize()
{
    _view->setData(_news->currentNews);
}

} // namespace dravik
