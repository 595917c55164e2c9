#pragma once

#include "platform/display/TouchEvent.h"

namespace platform::ui {

// Follows one touch from its start on a target to its end, for controls that act on a tap.
class TapTracker {
public:
    // The touch that began on the target and has now ended (wherever it is), else none.
    display::TouchPtr ended(const display::TouchEvent& e, const display::DisplayObject* target);
    // The touch ended over the target (by the stage's hit test) and no scroller took it.
    static bool endedOver(const display::Touch& touch, const display::DisplayObject* target);
    void reset() { _id = -1; }

private:
    int _id = -1;
};

} // namespace platform::ui
