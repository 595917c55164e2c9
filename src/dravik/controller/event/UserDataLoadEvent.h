#pragma once

#include "platform/mvc/ClonedEvent.h"

namespace dravik {

class UserDataLoadEvent : public platform::mvc::ClonedEvent<UserDataLoadEvent> {
public:
    static inline const QString USER_DATA_LIKES_LOAD = QStringLiteral("USER_DATA_LIKES_LOAD");
    static inline const QString USER_DATA_LIKES_BEGIN_LOADING = QStringLiteral("USER_DATA_LIKES_BEGIN_LOADING");
    // The likes request failed: what is shown stays what was known.
    static inline const QString USER_DATA_LIKES_LOAD_FAILED = QStringLiteral("USER_DATA_LIKES_LOAD_FAILED");

    explicit UserDataLoadEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : ClonedEvent(type, bubbles, cancelable)
    {
    }
};

} // namespace dravik
