#pragma once

#include "platform/display/DisplayObject.h"

#include <QHash>
#include <QString>

#include <functional>

namespace dravik {

// Every screen and pop-up the shell can show, by id, each made anew by its factory. Each group
// of screens adds its own entries; the root panel's navigator and the pop-up layer read them.
struct ViewCatalogue {
    using Factory = std::function<platform::display::DisplayObjectPtr()>;

    QHash<QString, Factory> screens; // ScreensNames ids
    QHash<QString, Factory> popups;  // PopupNames ids

    // The catalogue of the app, filled once on first use.
    static const ViewCatalogue& instance();
};

// One function per group of screens, each in its own folder.
void addShellViews(ViewCatalogue& catalogue);
void addItemBrowsingViews(ViewCatalogue& catalogue);
void addHomeViews(ViewCatalogue& catalogue);
void addOrderViews(ViewCatalogue& catalogue);

} // namespace dravik
