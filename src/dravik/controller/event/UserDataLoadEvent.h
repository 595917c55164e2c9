#pragma once

#include "platform/mvc/Event.h"

namespace dravik {

class UserDataLoadEvent : public platform::mvc::Event {
public:
    static inline const QString USER_DATA_LIKES_LOAD = QStringLiteral("USER_DATA_LIKES_LOAD");
    static inline const QString USER_DATA_LIKES_BEGIN_LOADING = QStringLiteral("USER_DATA_LIKES_BEGIN_LOADING");

    explicit UserDataLoadEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }
};

} // namespace dravik
