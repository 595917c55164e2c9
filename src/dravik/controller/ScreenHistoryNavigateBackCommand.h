#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class ScreenHistoryModel;

// One step back through the screen history.
class ScreenHistoryNavigateBackCommand : public platform::mvc::Command {
public:
    explicit ScreenHistoryNavigateBackCommand(platform::mvc::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<ScreenHistoryModel> _screenHistoryModel;
};

} // namespace dravik
