#pragma once

#include <QString>

namespace dravik {

// Facebook sign-in, profile and picture, and the share and invite dialogs. Until init() has run
// on a created extension, the checks answer false and the other operations do nothing.
class IFacebookService {
public:
    virtual ~IFacebookService() = default;
    virtual void init() = 0;
    // Ends an active Facebook session; nothing without one.
    virtual void logout() = 0;
    virtual bool isSupported() const = 0;
    virtual bool isFacebookAuthenticated() const = 0;
    // Comma-separated read permissions. With an active session the profile is requested at once.
    virtual void authenticateWithFacebook(const QString& permissions) = 0;
    virtual void sendInvite(const QString& title, const QString& message) = 0;
    // url and image may be null.
    virtual void postOnWall(const QString& title, const QString& message, const QString& url = {},
                            const QString& image = {})
        = 0;
};

} // namespace dravik
