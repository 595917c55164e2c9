#pragma once

#include <QJsonObject>

namespace dravik {

// The user side of the shop's server: home page, likes and user details.
class IUserRestService {
public:
    virtual ~IUserRestService() = default;

    // Kept for the interface's shape; they do nothing.
    virtual void createUser(const QJsonObject& data) = 0;
    virtual void updateUserData(const QJsonObject& data) = 0;
    virtual void loadUserData() = 0;
    virtual void login() = 0;

    virtual void loadLikes() = 0;
    virtual bool likesAreLoading() const = 0;
    virtual bool likesAreLoaded() const = 0;
    virtual void loadHomePage() = 0;
    virtual void logUserInfo() = 0;
};

} // namespace dravik
