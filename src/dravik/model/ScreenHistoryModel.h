#pragma once

#include "dravik/controller/event/ShowScreenEvent.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <QList>

#include <memory>

namespace dravik {

// The last screen requests, newest first; the newest is the current screen. A "Category" entry
// takes over the list position of the older entry that showed the same item list, so that going
// back to a list shows the item that was on display.
class ScreenHistoryModel {
public:
    static constexpr int SCREEN_HISTORY_MAX = 4;

    explicit ScreenHistoryModel(platform::mvc::Injector& injector);

    void saveCurrentScreenEvent(const ShowScreenEvent& request);
    // Drops the current entry and sends the one before it again, without its item list; "Home"
    // when the history runs out.
    void navigateBack();
    // Sends `request` in the place of the current entry, so that back from it does not return to
    // the entry it replaced. An entry below for the same screen and item is the one returned to:
    // it gives way too, so the screen is not listed twice.
    void replaceCurrent(const ShowScreenEventPtr& request);
    // The current entry; an empty history first gets a "Home" entry.
    ShowScreenEventPtr current();
    void updateCurrentScreenPosition(const QString& id, qint32 offset, ItemVOListPtr items);

    const QList<ShowScreenEventPtr>& history() const { return _history; }

private:
    void carryListPosition();

    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    QList<ShowScreenEventPtr> _history;
};

} // namespace dravik
