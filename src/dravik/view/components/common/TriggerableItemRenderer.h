#pragma once

#include "platform/display/TouchEvent.h"
#include "platform/ui/ListItemRenderer.h"

namespace dravik {

// A list row that turns a tap into one notification: a touch that begins on the row and ends
// over it (or over one of its children). A finger that slides off and lifts elsewhere does nothing.
class TriggerableItemRenderer : public platform::ui::LayoutGroupListItemRenderer {
public:
    TriggerableItemRenderer();

protected:
    // Once per tap; raises TRIGGERED unless a row overrides it.
    virtual void triggerHandler();

    int touchID = -1;

private:
    void onTouch(const platform::display::TouchEvent& event);
};

} // namespace dravik
