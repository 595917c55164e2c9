#pragma once

#include "dravik/service/api/IFloxService.h"
#include "dravik/view/components/faqScreen/FAQScreen.h"
#include "platform/mvc/Mediator.h"

namespace dravik {

// Asks the backend for the FAQ each time the screen opens and shows it when it is announced. It
// listens before it asks: a document the service holds already is announced within the call.
class FAQScreenMediator : public platform::mvc::Mediator {
public:
    FAQScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<FAQScreen> view);
    void initialize() override;

private:
    std::shared_ptr<FAQScreen> _view;
    std::shared_ptr<IFloxService> _flox;
};

} // namespace dravik
