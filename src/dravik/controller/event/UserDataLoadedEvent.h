#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/model/vo/homepage/HomePageVO.h"
#include "platform/mvc/Event.h"

namespace dravik {

class UserDataLoadedEvent : public platform::mvc::Event {
public:
    static inline const QString USER_DATA_LIKES_LOAD_COMPLETE = QStringLiteral("USER_DATA_LIKES_LOAD_COMPLETE");
    static inline const QString USER_DATA_HOMEPAGE_LOAD_COMPLETE = QStringLiteral("USER_DATA_HOMEPAGE_LOAD_COMPLETE");

    explicit UserDataLoadedEvent(const QString& type)
        : Event(type)
    {
    }

    ItemVOListPtr likes;
    HomePageVOPtr homePage;
};

} // namespace dravik
