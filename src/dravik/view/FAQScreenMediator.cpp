/*
 * Hands the FAQ's JSON from the flox service to the screen: the update event only signals that a
 * document is there, so the handler reads it from the service and skips a null one.
 */
#include "dravik/view/FAQScreenMediator.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/service/flox/FAQConfig.h"

namespace dravik {

FAQScreenMediator::FAQScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<FAQScreen> view)
    : platform::mvc::Mediator(injector)
    , _view(std::move(view))
    , _flox(injector.getInstance<IFloxService>())
{
}

void FAQScreenMediator::initialize()
{
    addContextListener(ContextEvent::UPDATE_FAQ, [this](const platform::mvc::EventPtr&) {
        if (auto faq = _flox->faqConfig())
            _view->setData(faq->jsonData);
    });
    _flox->loadFaqConfig();
}

} // namespace dravik
