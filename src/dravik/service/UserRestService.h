#pragma once

#include "dravik/service/RestService.h"
#include "dravik/service/api/IUserRestService.h"
#include "dravik/service/rest/RetryTimer.h"

#include <QVariantMap>

#include <memory>

namespace dravik {

class InventoryModel;
class UserDataModel;

// The user side of the shop's server: the home page, the user's likes and the user's details.
// The home page is what the first screen waits for, so a failed or unreadable one is asked for
// again, after 2 s and then doubling waits up to 60 s, with one offline alert, until it can be read.
class UserRestService : public RestService, public IUserRestService {
public:
    explicit UserRestService(platform::mvc::Injector& injector);

    void createUser(const QJsonObject&) override { }
    void updateUserData(const QJsonObject&) override { }
    void loadUserData() override { }
    void login() override { }

    void loadLikes() override;
    bool likesAreLoading() const override { return _likesAreLoading; }
    bool likesAreLoaded() const override { return _likesAreLoaded; }
    void loadHomePage() override;
    void logUserInfo() override;

    // The wait before the home page is asked for again; tests put one in that they fire.
    void setRetryTimer(std::unique_ptr<IRetryTimer> timer);

private:
    void homePageLoaded();
    void homePageUnavailable();
    QVariantMap userDetails() const;
    QString userUrl() const;

    std::shared_ptr<UserDataModel> userDataModel;
    std::shared_ptr<InventoryModel> inventoryModel;
    bool _likesAreLoading = false;
    bool _likesAreLoaded = false;
    std::unique_ptr<IRetryTimer> _retryTimer;
    RetryBackoff _backoff;
    bool _offlineAnnounced = false;
};

} // namespace dravik
