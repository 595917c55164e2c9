/*
 * Answers the back key by walking down a ladder of checks on the navigation state and stopping at
 * the first that applies. Pop-ups, the side menu and the item details are closed by events on the
 * shared bus, while the zoom view and the screen history are called directly. The order of the
 * checks is the behaviour: moving one changes which layer closes first.
 */
#include "dravik/controller/BackButtonCommand.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/runtime/Runtime.h"

#include <QCoreApplication>

namespace dravik {

BackButtonCommand::BackButtonCommand(platform::mvc::Injector& injector)
    : _injector(injector)
{
}

void BackButtonCommand::execute()
{
    const NavigationAndScreensModel& navigation = *_injector.getInstance<NavigationAndScreensModel>();
    const bool android = _injector.getInstance<ConfigModel>()->isAndroid();
    auto& bus = *_injector.getInstance<platform::mvc::IEventDispatcher>();
    // Swallows the key before anything else is looked at, even an open pop-up.
    if (!navigation.userInteractionEnabled)
        return;
    if (navigation.isPopup) {
        bus.dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
        return;
    }
    if (android) {
        // The view is held weakly: lock() keeps it alive through exitHandler(), and a view already
        // gone falls through to the next check.
        if (const auto zoom = navigation.zoom.lock()) {
            zoom->exitHandler();
            return;
        }
        if (navigation.isSideMenu) {
            bus.dispatchEvent(std::make_shared<ContextEvent>(ContextEvent::HIDE_SIDEMENU));
            return;
        }
        // With item details open over the home screen the key must not end the application, so
        // that case is left to the isItemInfo check below.
        if (!navigation.isItemInfo && navigation.currentScreenName == ScreensNames::HOME_SCREEN) {
            bus.dispatchEvent(std::make_shared<ContextEvent>(ContextEvent::APP_EXIT));
            // The app's own decision to end: not a request that its "exiting" listeners (which
            // refuse the system's) may turn down.
            if (auto* runtime = platform::runtime::Runtime::instance())
                runtime->exit(0);
            else
                QCoreApplication::exit(0);
            return;
        }
    }
    if (navigation.isItemInfo) {
        bus.dispatchEvent(std::make_shared<PopupEvent>(PopupEvent::CLOSE_ITEM_INFO_POPUP));
        return;
    }
    // A forced update blocks just the step back through the history; the layers above it still
    // close.
    if (navigation.isForcedUpdate)
        return;
    _injector.getInstance<ScreenHistoryModel>()->navigateBack();
}

} // namespace dravik
