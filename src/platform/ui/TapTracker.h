#pragma once

#include "platform/display/TouchEvent.h"

#include <QPointF>

namespace platform::ui {

// Follows one touch from its start on a target to its end, for controls that act on a tap.
class TapTracker {
public:
    // The touch that began on the target and has now ended (wherever it is), else none.
    display::TouchPtr ended(const display::TouchEvent& e, const display::DisplayObject* target);
    // The touch ended over the target (by the stage's hit test) and no scroller took it.
    static bool endedOver(const display::Touch& touch, const display::DisplayObject* target);
    // The touch is over the target by the stage's hit test, whether or not a scroller took it: for
    // controls whose own slop decides what a tap is.
    static bool isOver(const display::Touch& touch, const display::DisplayObject* target);
    // The touch began on the target, ended over it, stayed within the slop and no scroller took it:
    // a finger that travelled (a swipe, a drag) is not a tap, even if it lifts over the target.
    bool tapped(const display::TouchEvent& e, const display::DisplayObject* target);
    void reset() { _id = -1; }

    double slop = 20;

private:
    int _id = -1;
    QPointF _start;
};

} // namespace platform::ui
