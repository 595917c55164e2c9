#pragma once

#include "dravik/model/api/IUserModel.h"
#include "dravik/model/vo/ItemVO.h"
#include "dravik/model/vo/homepage/HomePageVO.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <QString>

#include <limits>
#include <memory>

namespace dravik {

// The user as the backend and Facebook describe them, the likes, the home page and the choice of
// grid or cards. Only the avatar and the home page announce their change.
class UserDataModel : public IUserModel {
public:
    // The time zone held until a Facebook profile gives one.
    static constexpr qint32 NO_TIMEZONE = std::numeric_limits<qint32>::max();

    explicit UserDataModel(platform::mvc::Injector& injector);

    // The backend player id; also the user id of every shop request.
    const QString& floxID() const { return _floxID; }
    void setFloxID(const QString& floxID) { _floxID = floxID; }
    QString email() const override { return _email; }
    void setEmail(const QString& email) override { _email = email; }
    const QString& facebookId() const { return _facebookId; }
    void setFacebookId(const QString& facebookId) { _facebookId = facebookId; }
    const QString& name() const { return _name; }
    void setName(const QString& name) { _name = name; }
    const QString& gender() const { return _gender; }
    void setGender(const QString& gender) { _gender = gender; }
    qint32 timezone() const { return _timezone; }
    void setTimezone(qint32 timezone) { _timezone = timezone; }
    bool isSignedIn() const override { return _isSignedIn; }
    void setIsSignedIn(bool signedIn) override { _isSignedIn = signedIn; }
    bool isEmailVerified() const override { return _isEmailVerified; }
    void setIsEmailVerified(bool verified) override { _isEmailVerified = verified; }
    bool isGridViewSelected() const { return _isGridViewSelected; }
    void setIsGridViewSelected(bool selected) { _isGridViewSelected = selected; }

    QString avatarHref() const override { return _avatarHref; }
    // Announces "USER_AVATAR_AVAILABLE" when the address is not empty.
    void setAvatarHref(const QString& href) override;
    HomePageVOPtr homePage() const override { return _homePage; }
    // Announces "USER_HOMEPAGE_UPDATE" on every call.
    void setHomePage(HomePageVOPtr homePage) override;
    ItemVOListPtr likes() const override { return _likes; }
    // Stores the list object itself; its callers announce like changes.
    void setLikes(ItemVOListPtr likes) override { _likes = std::move(likes); }
    // Whether an item of this id is among the likes.
    bool isLiked(const QString& itemId) const;

private:
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    QString _floxID;
    QString _email;
    QString _facebookId;
    QString _name;
    QString _gender = QStringLiteral("");
    qint32 _timezone = NO_TIMEZONE;
    bool _isSignedIn = false;
    bool _isEmailVerified = false;
    QString _avatarHref;
    bool _isGridViewSelected = true;
    HomePageVOPtr _homePage;
    ItemVOListPtr _likes = std::make_shared<ItemVOList>();
};

} // namespace dravik
