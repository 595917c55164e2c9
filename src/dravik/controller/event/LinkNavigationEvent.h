/*
 * Carries the target of a link to whoever performs the navigation. The target is a public member,
 * so a handler can replace it.
 */
#pragma once

#include "dravik/model/vo/LinkNavigationVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

class LinkNavigationEvent : public platform::mvc::ClonedEvent<LinkNavigationEvent> {
public:
    static inline const QString NAVIGATE_TO_LINK = QStringLiteral("navigate it!");

    LinkNavigationEvent(const QString& type, LinkNavigationVOPtr linkNavigation)
        : ClonedEvent(type)
        , linkNavigation(std::move(linkNavigation))
    {
    }

    LinkNavigationVOPtr linkNavigation;
};

} // namespace dravik
