#pragma once

#include "dravik/model/vo/FilterVO.h"
#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/Event.h"

namespace dravik {

// The request to show a screen, and an entry of the screen history. Its clone shares the filter,
// item and item list objects of the original.
class ShowScreenEvent : public platform::mvc::Event {
public:
    static inline const QString SHOW = QStringLiteral("SHOW");
    static inline const QString HIDE_SPLASH = QStringLiteral("HIDE_SPLASH");

    explicit ShowScreenEvent(const QString& type, const QString& screenId = QStringLiteral(""),
        const QString& screenTitle = QStringLiteral(""), bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , _screenId(screenId)
        , _screenTitle(screenTitle)
    {
    }

    const QString& screenId() const { return _screenId; }
    const QString& screenTitle() const { return _screenTitle; }

    // The clone with its own class, for the screen history.
    std::shared_ptr<ShowScreenEvent> cloneShowScreen() const;
    platform::mvc::EventPtr clone() const override { return cloneShowScreen(); }
    QString toString() const override;

    ItemVOPtr itemVO;
    FilterVOPtr filterVO;
    bool showFilterHeader = false;
    ItemVOListPtr items;
    qint32 offset = 0;
    QString idOfCurrentItemInCategoryScreen;

private:
    QString _screenId;
    QString _screenTitle;
};

using ShowScreenEventPtr = std::shared_ptr<ShowScreenEvent>;

} // namespace dravik
