#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

class ConfigModel;
class FloxConfig;
class IFloxService;

// Applies the remote configuration to the settings, announces it, and then asks for the optional
// or the forced update when this version is at or below the minimum versions.
class UpdateConfigCommand : public platform::mvc::Command {
public:
    explicit UpdateConfigCommand(platform::mvc::Injector& injector);
    void execute() override;

private:
    void applySettings(const FloxConfig& record);
    void decideUpdate();

    std::shared_ptr<IFloxService> _floxService;
    std::shared_ptr<ConfigModel> _config;
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
};

} // namespace dravik
