#pragma once

#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"

namespace dravik {

// Maps every view class to the mediator that serves it while the view is on the display list.
class MediatorsConfig {
public:
    explicit MediatorsConfig(platform::mvc::Injector& injector);
    void configure();

private:
    platform::mvc::ViewProcessorMap& _viewProcessorMap;
    platform::mvc::MediatorMap& _mediatorMap;
};

} // namespace dravik
