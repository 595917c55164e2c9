/*
 * Gives access to the user's account state, likes and home page without tying callers to the
 * concrete model. Lists and pages travel as shared pointers, so a caller may hold the same object
 * as the model and must not assume a private copy.
 */
#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/model/vo/homepage/HomePageVO.h"

#include <QString>

namespace dravik {

class IUserModel {
public:
    virtual ~IUserModel() = default;
    virtual QString email() const = 0;
    virtual void setEmail(const QString& email) = 0;
    virtual bool isEmailVerified() const = 0;
    virtual void setIsEmailVerified(bool verified) = 0;
    virtual bool isSignedIn() const = 0;
    virtual void setIsSignedIn(bool signedIn) = 0;
    virtual QString avatarHref() const = 0;
    virtual void setAvatarHref(const QString& href) = 0;
    virtual ItemVOListPtr likes() const = 0;
    virtual void setLikes(ItemVOListPtr likes) = 0;
    virtual HomePageVOPtr homePage() const = 0;
    virtual void setHomePage(HomePageVOPtr homePage) = 0;
};

} // namespace dravik
