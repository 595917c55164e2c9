#pragma once

#include "dravik/model/vo/LinkNavigationVO.h"
#include "platform/mvc/Event.h"

namespace dravik {

class LinkNavigationEvent : public platform::mvc::Event {
public:
    static inline const QString NAVIGATE_TO_LINK = QStringLiteral("navigate it!");

    LinkNavigationEvent(const QString& type, LinkNavigationVOPtr linkNavigation)
        : Event(type)
        , linkNavigation(std::move(linkNavigation))
    {
    }

    LinkNavigationVOPtr linkNavigation;
};

} // namespace dravik
