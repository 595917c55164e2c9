#pragma once

#include "dravik/model/api/IZoomView.h"
#include "dravik/view/consts/ScreensNames.h"

#include <QString>

#include <memory>

namespace dravik {

// The flags the back key consults. Plain fields: nothing is announced.
class NavigationAndScreensModel {
public:
    QString currentScreenName = ScreensNames::HOME_SCREEN;
    bool isPopup = false;
    bool isItemInfo = false;
    bool isCategory = false;
    bool isSideMenu = false;
    // The open zoom view; held weakly, so a view that is gone is never reached.
    std::weak_ptr<IZoomView> zoom;
    bool userInteractionEnabled = true;
    // The forced update prompt is up: the back key changes no screen under it.
    bool isForcedUpdate = false;
};

} // namespace dravik
