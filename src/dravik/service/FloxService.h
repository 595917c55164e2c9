#pragma once

#include "dravik/service/api/IFloxService.h"
#include "dravik/service/flox/FloxEvent.h"
#include "dravik/service/flox/FloxWrapper.h"

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <functional>
#include <memory>

namespace dravik {

class ConfigModel;
class UserDataModel;

// User accounts, remote configuration and FAQ on the hosted player backend. It owns the run's one
// backend wrapper, is its only listener, copies the current player into the user model and
// re-announces every outcome on the bus. A BackendClient mapped in the injector is used in place
// of a new one (tests give one with their own secret store).
class FloxService : public IFloxService {
public:
    explicit FloxService(platform::mvc::Injector& injector);

    std::shared_ptr<const FloxConfig> floxConfig() const override;
    std::shared_ptr<const FAQConfig> faqConfig() const override;
    void loadFaqConfig() override;
    void init() override;
    void registerUserWithEmail(const QString& email, const QString& password, bool acceptsPromotions,
                               const QString& name) override;
    void registerUserWithFacebook(const QString& email, const QString& facebookId, bool acceptsPromotions,
                                  const QString& name, const QString& accessToken) override;
    void forceCheckEmailVerified() override;
    void logout() override;
    void updateUserData() override;
    void itemRequest(const QString& item_id, const QString& email) override;
    void itemCall(const QString& item_id, const QString& email) override;

    FloxWrapper& wrapper() { return *_wrapper; }

private:
    void onWrapper(const QString& type, std::function<void(const FloxEvent&)> handler);
    void announce(const platform::mvc::EventPtr& event);
    void announce(const QString& contextEventType);

    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    std::shared_ptr<ConfigModel> _config;
    std::shared_ptr<UserDataModel> _userDataModel;
    std::shared_ptr<FloxWrapper> _wrapper;
    bool _initialised = false;
};

} // namespace dravik
