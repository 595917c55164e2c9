/*
 * Carries a request to change screens, or a plain signal such as a back press, which needs no
 * target. The screen and its title are fixed at construction and default to empty strings.
 */
#pragma once

#include "dravik/model/vo/FilterVO.h"
#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

class NavigationEvent : public platform::mvc::ClonedEvent<NavigationEvent> {
public:
    static inline const QString BACK_PRESSED = QStringLiteral("BACK_PRESSED");

    explicit NavigationEvent(const QString& type, const QString& requestedScreen = QStringLiteral(""),
        const QString& requestedScreenTitle = QStringLiteral(""), bool bubbles = false, bool cancelable = false)
        : ClonedEvent(type, bubbles, cancelable)
        , _requestedScreen(requestedScreen)
        , _requestedScreenTitle(requestedScreenTitle)
    {
    }

    const QString& requestedScreen() const { return _requestedScreen; }
    const QString& requestedScreenTitle() const { return _requestedScreenTitle; }
    const ItemVOPtr& itemVO() const { return _itemVO; }
    // The item and the filter are not constructor arguments, so they stay null unless the sender
    // sets them before dispatching.
    void setItemVO(ItemVOPtr itemVO) { _itemVO = std::move(itemVO); }

    FilterVOPtr filterVO;

private:
    QString _requestedScreen;
    QString _requestedScreenTitle;
    ItemVOPtr _itemVO;
};

} // namespace dravik
