/*
 * Carries the results of finished user data requests: the sender picks a type, then fills in the
 * matching pointer after construction, because the constructor takes only the type and leaves both
 * unset.
 */
#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/model/vo/homepage/HomePageVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

class UserDataLoadedEvent : public platform::mvc::ClonedEvent<UserDataLoadedEvent> {
public:
    static inline const QString USER_DATA_LIKES_LOAD_COMPLETE = QStringLiteral("USER_DATA_LIKES_LOAD_COMPLETE");
    static inline const QString USER_DATA_HOMEPAGE_LOAD_COMPLETE = QStringLiteral("USER_DATA_HOMEPAGE_LOAD_COMPLETE");

    explicit UserDataLoadedEvent(const QString& type)
        : ClonedEvent(type)
    {
    }

    ItemVOListPtr likes;
    HomePageVOPtr homePage;
};

} // namespace dravik
