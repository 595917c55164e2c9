/*
 * Follows a single touch by its id across successive events, then judges by distance, scroller
 * claims and the stage's hit test whether its end counts as a tap.
 */
#include "platform/ui/TapTracker.h"

#include "platform/display/Stage.h"
#include "platform/ui/Scroller.h"

#include <QLineF>

namespace platform::ui {

display::TouchPtr TapTracker::ended(const display::TouchEvent& e, const display::DisplayObject* target)
{
    // A negative id means no touch is followed. Once one is, other touches are ignored until it
    // ends.
    if (_id < 0) {
        if (auto t = e.getTouch(target, display::TouchPhase::Began)) {
            _id = t->id();
            _start = t->globalLocation();
        }
        return nullptr;
    }
    auto t = e.getTouch(target, display::TouchPhase::Ended, _id);
    if (t)
        _id = -1;
    return t;
}

bool TapTracker::tapped(const display::TouchEvent& e, const display::DisplayObject* target)
{
    auto t = ended(e, target);
    return t && QLineF(_start, t->globalLocation()).length() <= slop && endedOver(*t, target);
}

bool TapTracker::endedOver(const display::Touch& touch, const display::DisplayObject* target)
{
    return !Scroller::isTouchClaimed(touch.id()) && isOver(touch, target);
}

bool TapTracker::isOver(const display::Touch& touch, const display::DisplayObject* target)
{
    // A target off the stage has nothing to hit, so the answer is false. A hit on a descendant
    // counts as the target.
    display::Stage* s = target->stage();
    display::DisplayObject* hit = s ? s->hitTest(touch.globalLocation()) : nullptr;
    return hit && (hit == target || target->isAncestorOf(hit));
}

} // namespace platform::ui
