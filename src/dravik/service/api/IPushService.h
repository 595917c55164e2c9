#pragma once

#include <QString>

namespace dravik {

// The hosted push notification service. Until init() has connected, every tag operation does nothing.
class IPushService {
public:
    virtual ~IPushService() = default;
    // Connects when the device supports push; received notifications go to the initial-screen model.
    virtual void init() = 0;
    // "ITEM_LIKE_" followed by the id, true: the user likes the item.
    virtual void setLikeTag(const QString& id) = 0;
    // Removes that tag again: the user no longer likes the item.
    virtual void removeLikeTag(const QString& id) = 0;
    // "EMAIL", when the address is not empty.
    virtual void setEmailTag(const QString& userEmail) = 0;
    // "FB_ID" and "EMAIL" in one request, only when both are not empty.
    virtual void setFacebookTags(const QString& userFbId, const QString& userEmail) = 0;
    // Removes "EMAIL" and "FB_ID": the user signed out.
    virtual void removeUserTags() = 0;
};

} // namespace dravik
