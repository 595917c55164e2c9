#pragma once

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>

namespace dravik {

// The one action waiting for a sign-in: sent again, and forgotten, when the next alert closes.
class UserActionModel {
public:
    explicit UserActionModel(platform::mvc::Injector& injector);

    // Replaces any pending action.
    void setPopupCloseAction(platform::mvc::EventPtr action);
    // Sends the pending action, the stored event itself, then forgets it, together with any action
    // stored while it was handled.
    void dispatchPopupCloseAction();
    void clearPopupCloseAction();

    const platform::mvc::EventPtr& popupCloseAction() const { return _action; }

private:
    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    platform::mvc::EventPtr _action;
};

} // namespace dravik
